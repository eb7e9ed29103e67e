/*
 * Aims a projectile at launch and hands each contact to exactly one hook. The order of the tests
 * decides which: the layer mask comes first, so an owner outside the mask counts as not collided
 * with.
 */
#include "game/player/bullet.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "game/core/can_take_damage.h"

namespace bb {

Bullet::~Bullet() = default;

void Bullet::Initialize(GameObject* owner, Vector2 direction, Vector2 initialVelocity) {
  // Only the direction's angle matters, not its length: (0, 1) gives 90 degrees, (-1, 0) gives
  // 180.
  const float angle = std::atan2(direction.y, direction.x) * Mathf::Rad2Deg;
  Vector3 euler = transform->eulerAngles();
  transform->SetEulerAngles(Vector3(euler.x, euler.y, angle));
  _owner = owner;
  _direction = direction;
  _initialVelocity = initialVelocity;
  // Called last, so an override can already read the owner, direction and velocity.
  OnInitialized();
}

void Bullet::OnTriggerEnter2D(Collider2D* collider) {
  if (!collider) return;
  GameObject* other = collider->gameObject;
  if (!CollisionMask.Contains(other->layer)) {
    OnNotCollideWith(collider);
    return;
  }
  if (other == Owner()) {
    OnCollideOwner();
    return;
  }
  if (auto* target = other->GetComponent<CanTakeDamage>()) {
    OnCollideTakeDamage(collider, target);
    return;
  }
  OnCollideOther(collider);
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<Bullet>("Bullet").Field("Speed", &Bullet::Speed).Field("CollisionMask", &Bullet::CollisionMask);
}

}  // namespace bb
