#pragma once
// On effect templates: the object goes `timeLife` seconds (scaled time) after it first runs.
#include "engine/core/behaviour.h"

namespace bb {

class ParticleLIfe : public Behaviour {
 public:
  float timeLife = 3;
  void Start() override;
};

}  // namespace bb
