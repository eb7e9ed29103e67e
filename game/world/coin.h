#pragma once
// A coin the player picks up: one more coin for the level, the coin sound, the coin is gone and a
// sparkle stays where it was. Only the player collects it (whatever carries a CharacterBehavior).
// A coin released by a block never gets here: its collider stays off until it is destroyed.
#include "engine/core/behaviour.h"

namespace bb {

class GameObject;

class Coin : public Behaviour {
 public:
  GameObject* Effect = nullptr;  // created where the coin was collected

  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace bb
