#pragma once
// The stomp of an ordinary enemy (and of a boss): a player landing on it bounces off and the
// enemy's Health takes DamagePerStomp. A boss also pushes the stomping player sideways, against the
// way the boss faces (to the left at scale x = 1).
//
// Set-up: a BoxCollider2D and a Health on the same object.
#include "engine/core/behaviour.h"
#include "engine/core/layers.h"

namespace bb {

class BoxCollider2D;
class Health;

class Beetle : public Behaviour {
 public:
  int NumberOfRays = 5;        // at least 2, across the top edge
  float KnockbackForce = 15;   // upward speed added to the stomping player, units/s
  LayerMask PlayerMask;
  int DamagePerStomp = 0;
  BoxCollider2D* _boxCollider = nullptr;
  Health* _health = nullptr;

  void Start() override;
  void Update() override;
  virtual void CastRaysAbove();
};

}  // namespace bb
