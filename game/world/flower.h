#pragma once
// A flower: the player who touches it gets the fire form (CharacterBehavior::GetFlower decides
// what that does in every form); the flower is gone. Only the player collects it.
#include "engine/core/behaviour.h"

namespace bb {

class Flower : public Behaviour {
 public:
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace bb
