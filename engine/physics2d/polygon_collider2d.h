#pragma once
// One closed outline (slopes, wedges). Convex outlines of up to 8 points are one shape; others are
// split into triangles, which queries and triggers treat as one collider.
#include <utility>
#include <vector>

#include "engine/physics2d/collider2d.h"

namespace bb {

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  ShapeDesc2D shape() const override;
  void SetPoints(std::vector<Vector2> value) {
    points = std::move(value);
    ShapeChanged();
  }
};

}  // namespace bb
