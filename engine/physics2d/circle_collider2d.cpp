/*
 * Describes a circle by its local offset and radius, leaving scale to the geometry code, and
 * registers the radius field.
 */
#include "engine/physics2d/circle_collider2d.h"

#include "engine/core/reflection.h"

namespace bb {

ShapeDesc2D CircleCollider2D::shape() const {
  ShapeDesc2D d;
  d.kind = ShapeDesc2D::Kind::Circle;
  d.offset = offset;
  d.radius = radius;
  return d;
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<CircleCollider2D, Collider2D>("CircleCollider2D").Field("radius", &CircleCollider2D::radius);
}

}  // namespace bb
