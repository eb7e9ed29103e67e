#pragma once
// Spins an interface decoration about the view axis.
#include "engine/core/behaviour.h"

namespace bb {

class RotateUI : public Behaviour {
 public:
  float speed = 10;  // degrees per second

  void Update() override;
};

}  // namespace bb
