#pragma once
// Contact damage of an enemy. A placeholder until the enemies land: blocks already call Die() on
// an enemy standing on a block that breaks.
#include "engine/core/behaviour.h"

namespace bb {

class GiveDamageToPlayer : public Behaviour {
 public:
  int DamageToGive = 10;
  // The knock-out death used by blocks, shells and the shield.
  virtual void Die();
};

}  // namespace bb
