#pragma once
// Contact damage. When the player touches the enemy: with the star's shield the enemy dies; while
// the player changes form nothing happens; in the mushroom or fire form the player only loses the
// form; in the normal form it is pushed away and hurt by DamageToGive.
//
// Die() is the knock-out death that blocks, shells and the shield use: the enemy flips upside
// down, hops and falls through the level (switched off once it is below the level), or, without
// a "Die" animation, vanishes at once.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace bb {

class Animator;
class SimpleWalk;

class GiveDamageToPlayer : public Behaviour {
 public:
  int DamageToGive = 10;
  Vector2 _lastPosition;
  Vector2 _velocity;  // (previous - current position) / step: the enemy's velocity, sign turned
  SimpleWalk* _simpleWalk = nullptr;
  Animator* _animator = nullptr;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  virtual void Die();

  // Whether Die() has run (the run report no longer counts the enemy).
  bool knockedOut() const { return _knockedOut; }

 private:
  bool _knockedOut = false;
};

}  // namespace bb
