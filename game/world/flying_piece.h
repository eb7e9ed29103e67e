#pragma once
// A piece of a broken block: thrown out with `Velocity` and pulled down by `Gravity`, it moves its
// own transform every frame (scaled time) and touches nothing. The effect that carries it takes
// it away (ParticleLIfe on the effect's root).
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace bb {

class FlyingPiece : public Behaviour {
 public:
  Vector2 Velocity;     // the throw, units per second
  float Gravity = -40;  // units per second per second (negative pulls down)

  void Update() override;
};

}  // namespace bb
