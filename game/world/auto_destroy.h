#pragma once
// On effect templates: the object goes half a second after it first runs.
#include "engine/core/behaviour.h"

namespace bb {

class AutoDestroy : public Behaviour {
 public:
  static constexpr float kDelay = 0.5f;
  void Start() override;
};

}  // namespace bb
