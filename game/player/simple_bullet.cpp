/*
 * Moves the projectile each frame and ends it on a hit, on damage or when its time runs out. These
 * ways out all meet in DestroyProjectile, which sets `_gone` so that the effect and the removal
 * happen once.
 */
#include "game/player/simple_bullet.h"

#include <cmath>

#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/can_take_damage.h"

namespace bb {

void SimpleBullet::OnCollideTakeDamage(Collider2D* /*collider*/, CanTakeDamage* target) {
  if (_gone) return;
  target->TakeDamage(Damage, gameObject);
  DestroyProjectile();
}

void SimpleBullet::OnCollideOther(Collider2D* /*collider*/) { DestroyProjectile(); }

void SimpleBullet::Update() {
  if (_gone) return;
  TimeToLive -= Time::deltaTime;
  // Time is checked before moving, so the frame that uses up the last of it adds no step.
  if (TimeToLive <= 0) {
    DestroyProjectile();
    return;
  }
  // The absolute value makes the shooter's speed add up in either direction: -6 with a Speed of 20
  // gives 26 units per second along Direction().
  const Vector2 step = Direction() * ((std::fabs(InitialVelocity().x) + Speed) * Time::deltaTime);
  transform->Translate(Vector3(step.x, step.y, 0));
}

// Any damage ends the projectile, whatever the amount.
void SimpleBullet::TakeDamage(int /*damage*/, Object* /*instigator*/) { DestroyProjectile(); }

void SimpleBullet::DestroyProjectile() {
  if (_gone) return;
  _gone = true;
  if (DestroyedEffect) Instantiate(DestroyedEffect, transform->position(), transform->eulerAngles());
  Destroy(gameObject);
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<SimpleBullet, Bullet>("SimpleBullet")
      .Field("Damage", &SimpleBullet::Damage)
      .Field("DestroyedEffect", &SimpleBullet::DestroyedEffect)
      .Field("PointsToGiveToPlayer", &SimpleBullet::PointsToGiveToPlayer)
      .Field("TimeToLive", &SimpleBullet::TimeToLive);
}

}  // namespace bb
