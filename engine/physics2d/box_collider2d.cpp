/*
 * Describes a box by copying its offset and full size in local space, and registers the size for
 * reflection.
 */
#include "engine/physics2d/box_collider2d.h"

#include "engine/core/reflection.h"

namespace bb {

ShapeDesc2D BoxCollider2D::shape() const {
  ShapeDesc2D d;
  d.kind = ShapeDesc2D::Kind::Box;
  d.offset = offset;
  d.size = size;
  return d;
}

BB_REGISTER_TYPES { TypeRegistry::Component<BoxCollider2D, Collider2D>("BoxCollider2D").Field("size", &BoxCollider2D::size); }

}  // namespace bb
