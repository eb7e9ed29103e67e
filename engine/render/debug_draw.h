#pragma once
// Lines for the debug view (F3): ray casts, collider outlines. Recorded only while the debug view
// is on, kept until the next drawn frame and then cleared, so callers may record freely.
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace bb {

struct DebugLine {
  Vector3 from, to;
  Color color;
};

class DebugDraw {
 public:
  // True while the debug view is on; recording is skipped otherwise.
  static bool enabled();
  static void Line(Vector3 from, Vector3 to, Color color = Color::white());
  // A line from `origin` along `direction` (its length is the ray's length).
  static void Ray(Vector3 origin, Vector3 direction, Color color = Color::white());
  // The outline of an axis-aligned box.
  static void Box(const Bounds& box, Color color = Color::green());

  // Something that adds its lines each drawn frame while the debug view is on (the physics
  // world's collider outlines). Returns a handle for RemoveSource.
  using Source = std::function<void()>;
  static int AddSource(Source source);
  static void RemoveSource(int handle);

  // The render system's side: run the sources, read the lines, clear them.
  static void CollectSources();
  static const std::vector<DebugLine>& lines();
  static void Clear();
};

}  // namespace bb
