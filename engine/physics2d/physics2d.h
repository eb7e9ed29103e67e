#pragma once
// Scene queries and the global settings of the 2D physics world.
//
// Queries test every enabled collider on the mask's layers, triggers included. Colliders follow
// their transforms: those on (or under) a Rigidbody2D, and any collider seen moving in the last
// second, are re-read before every query; colliders on objects that carry behaviours (or under
// such an object) are re-read every fixed step; a newly enabled collider is placed at the next
// query or step, wherever its object has been put by then. A plain collider with no behaviour or
// body above it (a tile) is taken to stay put: code that moves one anyway calls SyncTransform.
// A query re-reads only the colliders of its own mask's layers (it sees no others); a moving collider
// put on another layer by code is re-read for queries of its new layer from the next fixed step.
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

  // Re-reads the transforms of the colliders on this object and below it, now.
  static void SyncTransform(Transform* root);
  // Re-reads every collider's transform (after moving many plain colliders by code).
  static void SyncTransforms();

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
