#pragma once
// A star: the player who touches it gets the shield (CharacterBehavior::GetShield decides what
// that does, also while already shielded); the star is gone. Only the player collects it.
#include "engine/core/behaviour.h"

namespace bb {

class Star : public Behaviour {
 public:
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace bb
