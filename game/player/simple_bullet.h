#pragma once
// A projectile that flies straight at its own speed plus the shooter's horizontal speed, hurts the
// first thing it hits that can be hurt and goes, with its effect, when it hits anything else in
// its mask or when its time runs out. Gravity does not act on it.
#include "engine/core/object.h"
#include "game/player/bullet.h"

namespace bb {

class SimpleBullet : public Bullet {
 public:
  int Damage = 0;
  GameObject* DestroyedEffect = nullptr;  // spawned where it disappears
  int PointsToGiveToPlayer = 0;           // no scores in this game
  float TimeToLive = 0;                   // seconds left

  void OnCollideTakeDamage(Collider2D* collider, CanTakeDamage* target) override;
  void OnCollideOther(Collider2D* collider) override;
  void Update() override;
  virtual void TakeDamage(int damage, Object* instigator);
  virtual void DestroyProjectile();

 private:
  // Set once it has gone: it may still overlap more colliders before the end of the frame removes
  // it, and those must neither be hurt nor get another effect.
  bool _gone = false;
};

}  // namespace bb
