/*
 * Answers geometric questions about a collider by building its pieces afresh from shape() and the
 * current transform, so bounds and point tests do not depend on what the physics world has stored.
 * Enabling and disabling add the collider to that world and remove it, and shape changes are
 * passed on only while it holds a slot there.
 */
#include "engine/physics2d/collider2d.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/physics2d/collider_geometry.h"
#include "engine/physics2d/physics_world.h"
#include "engine/physics2d/rigidbody2d.h"

namespace bb {
namespace {
uint64_t g_nextSerial = 1;
}

Collider2D::Collider2D() : _serial(g_nextSerial++) {}

Bounds Collider2D::bounds() const {
  std::vector<physics::Piece> pieces;
  physics::BuildPieces(shape(), transform->localToWorldMatrix(), pieces);
  float z = transform->position().z;
  // A shape with no area yields no pieces, so the bounds shrink to a point at the transform's
  // position.
  if (pieces.empty()) return {{transform->position()}, {}};
  b2AABB box = pieces.front().aabb;
  for (auto& p : pieces) box.Combine(p.aabb);
  b2Vec2 c = box.GetCenter(), e = box.GetExtents();
  return {{c.x, c.y, z}, {e.x, e.y, 0}};
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // The walk starts at the collider's own object, so a body there wins over one on a parent.
  for (const Transform* t = transform; t; t = t->parent())
    for (auto& c : t->gameObject->components())
      if (!c->_destroyed)
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->enabled()) return rb;
  return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  std::vector<physics::Piece> pieces;
  physics::BuildPieces(shape(), transform->localToWorldMatrix(), pieces);
  for (auto& p : pieces)
    if (physics::PieceContains(p, b2Vec2(point.x, point.y))) return true;
  return false;
}

void Collider2D::ShapeChanged() {
  if (_slot >= 0) physics::PhysicsWorld::Get().Reshaped(this);
}

void Collider2D::SetOffset(Vector2 value) {
  offset = value;
  ShapeChanged();
}

void Collider2D::OnEnable() { physics::PhysicsWorld::Get().AddCollider(this); }
void Collider2D::OnDisable() { physics::PhysicsWorld::Get().RemoveCollider(this); }

BB_REGISTER_TYPES {
  TypeRegistry::Component<Collider2D>("Collider2D")
      .Field("offset", &Collider2D::offset)
      .Field("isTrigger", &Collider2D::isTrigger);
}

}  // namespace bb
