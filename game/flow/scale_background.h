#pragma once
// Stretches a sprite so that it fills the camera's view, with a small margin.
#include "engine/core/behaviour.h"

namespace bb {

class ScaleBackground : public Behaviour {
 public:
  float delta = 0.1f;  // added to both scale factors, so no edge ever shows

  void Start() override { Resize(); }
  void Resize();
};

}  // namespace bb
