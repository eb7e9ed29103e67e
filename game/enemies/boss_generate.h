#pragma once
// The boss placeholder of a level: before its first frame it creates the boss that belongs to the
// level number (10, 20, 30, 40: boss1 to boss4; any other level: boss5) at its own place.
#include "engine/core/behaviour.h"

namespace bb {

class BossGenerate : public Behaviour {
 public:
  GameObject* boss1 = nullptr;
  GameObject* boss2 = nullptr;
  GameObject* boss3 = nullptr;
  GameObject* boss4 = nullptr;
  GameObject* boss5 = nullptr;

  // The template for a level number.
  const GameObject* BossFor(int level) const;

  void Start() override;
};

}  // namespace bb
