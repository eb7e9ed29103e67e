#pragma once
// Once told to fall, moves its object down its own axis every frame at speedFall and switches the
// object off below y = -25. There is no way back.
#include "engine/core/behaviour.h"

namespace bb {

class FallDown : public Behaviour {
 public:
  float speedFall = 0;  // units per second

  void Fall() { _isFalled = true; }

  void Update() override;

  // Falling. Set by Fall(); an enemy's death sets it directly.
  bool _isFalled = false;
};

}  // namespace bb
