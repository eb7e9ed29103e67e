#pragma once
// A body of water (a trigger volume). The player splashes going in and coming out, keeps its jump
// count across the stay (one more than it had on entering), and is kicked upwards on leaving, by
// whatever side. Only the player counts: an object needs a CharacterBehavior and a
// TamberController for the water to notice it.
//
// Swimming itself (lower gravity, strokes on the jump button) comes from the physics volumes that
// sit on the same object: TamberControllerPhysicsVolume2D and ControllerPhysicsVolume2D.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace bb {

class GameObject;

class Water : public Behaviour {
 public:
  float WaterExitForce = 8;               // upward speed on leaving; its absolute value is used
  GameObject* WaterEntryEffect = nullptr;  // the splash

  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;
  virtual void Splash(Vector3 splashPosition);

  int numberOfJumpsSaved() const { return _numberOfJumpsSaved; }

 private:
  int _numberOfJumpsSaved = 0;
};

}  // namespace bb
