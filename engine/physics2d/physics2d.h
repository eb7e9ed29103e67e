#pragma once
// Scene queries and the global settings of the 2D physics world.
//
// Queries test every enabled collider on the mask's layers, triggers included, on the layer its
// object has at the time of the query.
// Colliders always follow their transforms: before every query and every fixed step the world
// re-reads exactly the colliders whose transforms (or any of their ancestors) changed since it
// last read them, whatever moved them, and places the newly enabled ones where they are now.
// A collider's shape fields are read then too; code that reshapes an enabled collider in place
// without moving it uses the setters (or ShapeChanged) so that the next query sees the new shape.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics2d/raycast_hit2d.h"

namespace bb {

class Collider2D;
class Transform;

class Physics2D {
 public:
  static constexpr uint32_t AllLayers = ~0u;
  static constexpr uint32_t IgnoreRaycastLayer = 1u << 2;
  static constexpr uint32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;

  // Pulls the free (dynamic) bodies; read at every fixed step.
  static inline Vector2 gravity{0, -9.81f};

  // First collider along the ray (direction need not be unit length).
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                              LayerMask layerMask = DefaultRaycastLayers);
  // A collider touching the circle (the earliest created when several do), or null.
  static Collider2D* OverlapCircle(Vector2 point, float radius, LayerMask layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                   LayerMask layerMask = DefaultRaycastLayers);
  static Collider2D* OverlapPoint(Vector2 point, LayerMask layerMask = DefaultRaycastLayers) {
    return OverlapCircle(point, 0, layerMask);
  }

  // Switches trigger events and free-body contacts off (or back on) between two layers.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Hooks the physics world into the frame (it also does so by itself when the first collider or
  // body appears) and applies the "physics" section of the project settings:
  //   "physics": { "gravity": [0, -9.81], "ignoreLayerCollisions": [["Player", "Pickups"], [9, 16]] }
  static void Install();
  // Default gravity and no ignored layer pairs.
  static void ResetSettings();
  // Applies a "physics" settings object; a bad entry is logged and skipped.
  static void ApplySettings(const nlohmann::json& physics);
};

}  // namespace bb
