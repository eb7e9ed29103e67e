/*
 * A box collider whose SetSize stores the new size before reporting the shape change.
 */
#pragma once
#include "engine/physics2d/collider2d.h"

namespace bb {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};
  ShapeDesc2D shape() const override;
  void SetSize(Vector2 value) {
    size = value;
    ShapeChanged();
  }
};

}  // namespace bb
