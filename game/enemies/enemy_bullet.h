#pragma once
// A thrown projectile: flies in a straight line, _speed units every rendered frame (the loop runs
// at most 60 frames a second, so that is a fixed speed), and disappears when the player touches
// it or when it is 20 units above or below, or 40 units beside, the camera. The hurting is done by
// a GiveDamageToPlayer on the same template.
//
// Set-up: a trigger collider and a kinematic Rigidbody2D, so that the player's trigger meets it.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace bb {

class EnemyBullet : public Behaviour {
 public:
  float _speed = 0;     // units per rendered frame
  Vector3 _direction;   // of flight, in the bullet's own axes

  virtual void Initialize(float speed) { _speed = speed; }
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace bb
