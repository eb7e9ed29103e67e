#pragma once
// A thrower: every FireRate seconds (the first throw FireRate seconds after it starts) it fires
// the trigger "Attack" and creates a copy of Projectile at spawnPoint with its own rotation.
//
// Set-up: an Animator with the trigger "Attack" on the same object; Projectile an EnemyBullet
// template (which carries its own contact damage).
#include "engine/core/behaviour.h"

namespace bb {

class Animator;

class ThrowAttackAI : public Behaviour {
 public:
  float FireRate = 0;  // seconds between throws
  float _nextShotInSeconds = 0;
  GameObject* Projectile = nullptr;
  Animator* _animator = nullptr;
  Transform* spawnPoint = nullptr;  // where the projectile appears; the thrower itself when unset

  void Start() override;
  void Update() override;
};

}  // namespace bb
