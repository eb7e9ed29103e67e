#pragma once
// The one 2D ray cast every ray user of the game goes through, so the debug view can show them all.
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics2d/raycast_hit2d.h"

namespace bb {

class ZebDebug {
 public:
  ZebDebug() = delete;

  // Draws origin -> origin + direction x distance when asked (seen only with the debug view on),
  // then returns the first hit along the ray among the mask's layers; an empty hit when none.
  static RaycastHit2D RayCast(Vector2 rayOriginPoint, Vector2 rayDirection, float rayDistance, LayerMask mask,
                              Color color, bool drawGizmo = false);
};

}  // namespace bb
