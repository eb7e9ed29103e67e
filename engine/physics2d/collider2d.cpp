/*
 * Answers geometry questions about a collider from the shape its subclass describes and its
 * transform, and keeps the physics world told when it is enabled, disabled or reshaped. bounds()
 * and OverlapPoint() build the world-space pieces themselves rather than asking the world, so they
 * follow the current transform.
 */
#include "engine/physics2d/collider2d.h"

#include <cstring>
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

namespace {

bool SameShape(const ShapeDesc2D& a, const ShapeDesc2D& b) {
  // Compares bits, so 0.0 and -0.0 count as different, which costs no more than a recomputation.
  auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  return a.kind == b.kind && a.points == nullptr && b.points == nullptr && same(a.offset, b.offset) &&
         same(a.size, b.size) && same(a.radius, b.radius);
}

}  // namespace

// Enemies ask for their box every frame, most of them standing still or moving only their own
// transform: the answer is kept until the shape or the transform's pose changes.
Bounds Collider2D::bounds() const {
  const ShapeDesc2D s = shape();
  const uint64_t stamp = transform->changeStamp();
  if (stamp == _boundsStamp && SameShape(s, _boundsShape)) return _bounds;
  // Shared by all colliders, so calls must not overlap.
  static std::vector<physics::Piece> pieces;  // no allocation a call
  pieces.clear();
  physics::BuildPieces(s, transform->localToWorldMatrix(), pieces);
  float z = transform->position().z;
  Bounds out;
  if (pieces.empty()) {
    out = {{transform->position()}, {}};
  } else {
    b2AABB box = pieces.front().aabb;
    // Extents are half sizes: pieces spanning x 0 to 2 and 3 to 5 give centre 2.5 and extent 2.5.
    for (auto& p : pieces) box.Combine(p.aabb);
    b2Vec2 c = box.GetCenter(), e = box.GetExtents();
    out = {{c.x, c.y, z}, {e.x, e.y, 0}};
  }
  _bounds = out;
  _boundsShape = s;
  // For a polygon this stores the "nothing kept" mark, so the next call works the box out again.
  _boundsStamp = s.kind == ShapeDesc2D::Kind::Polygon ? ~uint64_t{0} : stamp;
  return out;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Destroyed or disabled bodies are passed over, and the search carries on up through the
  // parents.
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
  // A negative slot means the world does not hold this collider, so there is nothing to update.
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
