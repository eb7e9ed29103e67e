/*
 * Casts a ray through the physics, first adding its segment to the debug lines when asked.
 */
#include "game/core/zeb_debug.h"

#include "engine/physics2d/debug_lines.h"
#include "engine/physics2d/physics2d.h"

namespace bb {

RaycastHit2D ZebDebug::RayCast(Vector2 rayOriginPoint, Vector2 rayDirection, float rayDistance, LayerMask mask,
                               Color color, bool drawGizmo) {
  // The drawn length scales with the direction's: (0, 2) at distance 3 draws 6 units.
  if (drawGizmo) DebugLines::Add(rayOriginPoint, rayOriginPoint + rayDirection * rayDistance, color);
  return Physics2D::Raycast(rayOriginPoint, rayDirection, rayDistance, mask);
}

}  // namespace bb
