#pragma once
// Fires the player's projectiles from a muzzle point in the facing direction, handing over the
// player's velocity: once when the button goes down (with the shot sound), then silently every
// FireRate seconds while it is held. It shoots whenever it is called; the fire-form rule is the
// input mapping's.
#include "engine/core/behaviour.h"

namespace bb {

class GameObject;
class TamberController;
class Transform;

class CharacterShoot : public Behaviour {
 public:
  float FireRate = 0;                // seconds between automatic shots
  Transform* shootPosition = nullptr;  // the muzzle; the object itself when absent
  GameObject* _bullet = nullptr;     // projectile template, carries a Bullet

  void Start() override;
  virtual void ShootOnce();
  virtual void ShootStart();
  virtual void FireProjectile();

  float fireTimer() const { return _fireTimer; }

 private:
  float _fireTimer = 0;
  TamberController* _controller = nullptr;
};

}  // namespace bb
