/*
 * Keeps one shared list of debug lines and drops them by age. Fixed steps and frames have separate
 * counters, so a line is only ever compared with the counter it was stamped from.
 */
#include "engine/physics2d/debug_lines.h"

#include <algorithm>

#include "engine/core/time.h"

namespace bb {
namespace {
std::vector<DebugLine>& Store() {
  static std::vector<DebugLine>* lines = new std::vector<DebugLine>();
  return *lines;
}
int64_t g_fixedStep = 0;  // index of the fixed step now running (or next to run)
}  // namespace

void DebugLines::Add(Vector3 start, Vector3 end, Color color) {
  if (!enabled) return;
  auto& s = Store();
  // Dropping the oldest quarter at once leaves room for 16384 lines before the next costly shift.
  if (s.size() >= kMaxLines) s.erase(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(kMaxLines / 4));
  bool fixed = Time::inFixedTimeStep;
  s.push_back({start, end, color, fixed, fixed ? g_fixedStep : Time::frameCount});
}

const std::vector<DebugLine>& DebugLines::lines() { return Store(); }

void DebugLines::Clear() { Store().clear(); }

void DebugLines::FrameBegan() {
  std::erase_if(Store(), [](const DebugLine& l) { return !l.fromFixedStep && l.stamp < Time::frameCount; });
}

void DebugLines::FixedStepEnded() {
  int64_t finished = g_fixedStep++;
  // After step 5 ends, lines stamped 4 go and those stamped 5 stay.
  std::erase_if(Store(), [finished](const DebugLine& l) { return l.fromFixedStep && l.stamp < finished; });
}

}  // namespace bb
