#pragma once
#include "engine/physics2d/collider2d.h"

namespace bb {

// Scaled by the larger of the object's two scale factors, so it stays round.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  ShapeDesc2D shape() const override;
  void SetRadius(float value) {
    radius = value;
    ShapeChanged();
  }
};

}  // namespace bb
