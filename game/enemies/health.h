#pragma once
// An enemy's hit points. Damage blinks the enemy red for 0.4 s; at zero it plays its death,
// switches off every behaviour on its object (its FallDown excepted), loses its collider and either
// sinks away (with a FallDown) or is switched off 2 s later. A boss's death wins the level.
//
// Set-up: on the enemy's root object, with its SpriteRenderer (or renderers on children) and,
// optionally, an Animator with the bool "Die" and a FallDown.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/core/can_take_damage.h"

namespace bb {

class Animator;

class Health : public Behaviour, public CanTakeDamage {
 public:
  int InitialHealth = 0;  // hit points at start and whenever the object is switched on again
  int CurrentHealth() const { return _currentHealth; }
  void CurrentHealth(int value) { _currentHealth = value; }
  Color _initialColor;              // the renderer's colour before the first frame
  Animator* _animator = nullptr;
  bool isBoss = false;  // reaching zero wins the level

  void Start() override;
  void OnEnable() override;

  // `instigator` is not used. Damage may take the hit points below zero.
  void TakeDamage(int damage, Object* instigator) override;
  virtual Routine Flicker(Color initialColor, Color flickerColor, float flickerSpeed);
  virtual void DestroyObject();

  // Whether the death has run (the run report counts the living).
  bool dead() const { return _dead; }

 private:
  Routine DeactivateLater();
  int _currentHealth = 0;
  bool _dead = false;
};

}  // namespace bb
