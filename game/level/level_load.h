#pragma once
// The per-level record of fixed positions: where the player's passage move sends the player down
// into the bonus area and where it brings the player back.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace bb {

class LevelLoad : public Behaviour {
 public:
  Vector3 fallPosition;
  Vector3 spawnPosition;

  void Awake() override;
};

}  // namespace bb
