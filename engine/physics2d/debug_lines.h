#pragma once
// Lines (rays, outlines) that code asks to see in the debug view. They are kept only while the view
// is on (`enabled`, switched by the view). Lines drawn during a fixed step stay until the next fixed
// step has run, so frames without a step still show the latest rays; other lines last one frame.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace bb {

struct DebugLine {
  Vector3 start;
  Vector3 end;
  Color color;
  bool fromFixedStep = false;
  int64_t stamp = 0;  // fixed step or frame in which it was drawn
};

class DebugLines {
 public:
  static inline bool enabled = false;
  static constexpr size_t kMaxLines = 1 << 16;  // a view left on without frames stays bounded

  static void Add(Vector3 start, Vector3 end, Color color);
  static const std::vector<DebugLine>& lines();
  static void Clear();

  // Called by the physics world: at the start of a frame, and after each fixed step.
  static void FrameBegan();
  static void FixedStepEnded();
};

}  // namespace bb
