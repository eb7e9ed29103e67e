/*
 * Describes the outline as a polygon shape and registers its points for reflection.
 */
#include "engine/physics2d/polygon_collider2d.h"

#include "engine/core/reflection.h"

namespace bb {

ShapeDesc2D PolygonCollider2D::shape() const {
  ShapeDesc2D d;
  d.kind = ShapeDesc2D::Kind::Polygon;
  d.offset = offset;
  // Points at the member itself, so the description must not outlive this collider.
  d.points = &points;
  return d;
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<PolygonCollider2D, Collider2D>("PolygonCollider2D")
      .Field("points", &PolygonCollider2D::points);
}

}  // namespace bb
