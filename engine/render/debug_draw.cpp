/*
 * Records debug lines while the render system's debug view is on and runs registered sources that
 * add their own. Box and Ray go through Line, which passes each segment to the shared DebugLines
 * store; lines and Clear work on that same store.
 */
#include "engine/render/debug_draw.h"

#include <algorithm>
#include <utility>

#include "engine/render/render_system.h"

namespace bb {
namespace {
struct SourceEntry {
  int handle;
  DebugDraw::Source source;
};
std::vector<SourceEntry>& Sources() {
  static std::vector<SourceEntry> sources;
  return sources;
}
// Counts up without reusing numbers, so an old handle does not match a later source.
int g_nextHandle = 1;
}  // namespace

bool DebugDraw::enabled() { return RenderSystem::Get().debugView; }

void DebugDraw::Line(Vector3 from, Vector3 to, Color color) {
  if (!enabled()) return;
  DebugLines::enabled = true;  // the view may have been switched on during this frame
  DebugLines::Add(from, to, color);
}

void DebugDraw::Ray(Vector3 origin, Vector3 direction, Color color) { Line(origin, origin + direction, color); }

void DebugDraw::Box(const Bounds& b, Color color) {
  if (!enabled()) return;
  // The outline is flattened to z = 0, whatever depth the box has.
  Vector3 lo = b.min(), hi = b.max();
  Line({lo.x, lo.y, 0}, {hi.x, lo.y, 0}, color);
  Line({hi.x, lo.y, 0}, {hi.x, hi.y, 0}, color);
  Line({hi.x, hi.y, 0}, {lo.x, hi.y, 0}, color);
  Line({lo.x, hi.y, 0}, {lo.x, lo.y, 0}, color);
}

int DebugDraw::AddSource(Source source) {
  int h = g_nextHandle++;
  Sources().push_back({h, std::move(source)});
  return h;
}

// An unknown handle removes nothing.
void DebugDraw::RemoveSource(int handle) {
  auto& s = Sources();
  s.erase(std::remove_if(s.begin(), s.end(), [&](const SourceEntry& e) { return e.handle == handle; }), s.end());
}

void DebugDraw::CollectSources() {
  if (!enabled()) return;
  // A source may remove itself while running; walk a copy.
  std::vector<SourceEntry> copy = Sources();
  // A source removed by another during this pass still runs once more from the copy, and one added
  // now waits for the next pass.
  for (auto& e : copy) e.source();
}

const std::vector<DebugLine>& DebugDraw::lines() { return DebugLines::lines(); }
void DebugDraw::Clear() { DebugLines::Clear(); }

}  // namespace bb
