/*
 * Resolves a hit's body and transform through its collider, giving null for a miss.
 */
#include "engine/physics2d/raycast_hit2d.h"

#include "engine/physics2d/collider2d.h"

namespace bb {

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform : nullptr; }

}  // namespace bb
