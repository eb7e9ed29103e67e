#pragma once
// Lines for the debug view (F3): ray casts, collider outlines, whatever code wants to see. They go
// to the engine's one store of debug lines (engine/physics2d/debug_lines.h, where the ray casts
// record theirs) and are kept only while the debug view is on: a line drawn in a frame lasts that
// frame; one drawn in a fixed step lasts until the next fixed step, so frames without a step
// still show the latest rays.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics2d/debug_lines.h"

namespace bb {

class DebugDraw {
 public:
  // True while the debug view is on; recording is skipped otherwise.
  static bool enabled();
  static void Line(Vector3 from, Vector3 to, Color color = Color::white());
  // A line from `origin` along `direction` (its length is the ray's length).
  static void Ray(Vector3 origin, Vector3 direction, Color color = Color::white());
  // The outline of an axis-aligned box.
  static void Box(const Bounds& box, Color color = Color::green());

  // Something that adds its lines each drawn frame while the debug view is on. Returns a handle
  // for RemoveSource.
  using Source = std::function<void()>;
  static int AddSource(Source source);
  static void RemoveSource(int handle);

  // The render system's side.
  static void CollectSources();
  static const std::vector<DebugLine>& lines();
  static void Clear();
};

}  // namespace bb
