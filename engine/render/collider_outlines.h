#pragma once
// The outlines of the colliders in view, for the debug view: boxes and polygons as their turned
// corners, circles as 16-sided rings; solid ones green, triggers yellow.
#include <vector>

#include "engine/core/math.h"

namespace bb {

struct OutlineSegment {
  Vector3 from, to;
  Color color;
};

// Appends the outlines of every enabled collider whose box meets `view`.
void CollectColliderOutlines(const Bounds& view, std::vector<OutlineSegment>& out);

}  // namespace bb
