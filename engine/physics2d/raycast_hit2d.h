#pragma once
// What a 2D ray query found. A miss has no collider, point (0,0) and distance 0; a ray that starts
// inside a collider reports it at distance 0 with the point at the ray's origin.
#include "engine/core/math.h"

namespace bb {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;  // distance as a share of the ray's length

  explicit operator bool() const { return collider != nullptr; }
  Rigidbody2D* rigidbody() const;
  Transform* transform() const;
};

}  // namespace bb
