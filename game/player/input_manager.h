#pragma once
// Reads the virtual input layer once a frame and hands it to the player character: the two axes,
// run, jump, the passage button "Down", and fire (only in the fire form). Whether a call does
// anything (dead, in the air, no marker underfoot) is the character's business.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace bb {

class CharacterBehavior;

class InputManager : public Behaviour {
 public:
  CharacterBehavior* Player = nullptr;  // the object tagged "Player", looked up on wake-up
  // The character the mapping drives; kept for the scene (it reads null once the scene is gone).
  static inline Weak<CharacterBehavior> _player;

  void Awake() override;
  void Update() override;
};

}  // namespace bb
