#pragma once
// A special ground (ice, conveyors). A body standing on it gets its Friction through the
// controller's downward rays; every body inside its trigger volume is pushed each physics step.
// Give the object a trigger collider the size of its solid one: a body standing on the surface
// touches it and so stays inside.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace bb {

class SurfaceModifier : public Behaviour {
 public:
  float Friction = 0;
  // x: horizontal speed added every step; y: height of the jump whose take-off speed is added
  // every step (0 or more).
  Vector2 AddedForce;

  void OnTriggerStay2D(Collider2D* other) override;
};

}  // namespace bb
