#pragma once
// An enemy with a shell. Stomped while walking, it withdraws and sleeps; left alone for
// sleepTimeHanle seconds it walks again. Stomped or touched while asleep it is kicked away from
// the player and dashes as a shell that knocks out every enemy with contact damage it runs into;
// a dashing shell never stops. It handles its own contact damage and hit points.
//
// Set-up: BoxCollider2D (a trigger, so that the shell meets the other enemies), TamberController,
// SimpleWalk (whose speed and edge rule the snail sets) and optionally an Animator with the bool
// "Idle" (in the shell).
#include "engine/core/behaviour.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/can_take_damage.h"

namespace bb {

class Animator;
class BoxCollider2D;
class SimpleWalk;

class Snail : public Behaviour, public CanTakeDamage {
 public:
  enum class STATE { WALKING = 0, SLEEPING = 1, DASHING = 2 };

  int NumberOfRays = 5;       // at least 2
  float KnockbackForce = 15;  // upward speed added to a stomping player, units/s
  LayerMask PlayerMask;
  BoxCollider2D* _boxCollider = nullptr;
  Animator* _animator = nullptr;
  int DamageToGive = 10;
  Vector2 _lastPosition;
  Vector2 _velocity;  // (previous - current position) / step
  STATE currentState = STATE::WALKING;
  SimpleWalk* _simpleWalk = nullptr;
  Transform* _player = nullptr;
  float sleepTimeHanle = 5;  // seconds asleep before waking up
  float sleepTimer = 0;
  float normalSpeed = 0;  // units per second
  float dashSpeed = 0;
  int InitialHealth = 0;
  int CurrentHealth() const { return _currentHealth; }
  void CurrentHealth(int value) { _currentHealth = value; }
  Color _initialColor;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  virtual void CastRaysAbove();
  virtual void Sleep();
  virtual void WakeUp();
  virtual void Dash();
  virtual void Die();
  void TakeDamage(int damage, Object* instigator) override;
  virtual Routine Flicker(Color initialColor, Color flickerColor, float flickerSpeed);

  bool dead() const { return _dead; }

 private:
  Weak<Transform> _playerRef;
  int _currentHealth = 0;
  bool _dead = false;
};

}  // namespace bb
