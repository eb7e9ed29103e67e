#pragma once
// Turns its object at a constant rate, about its own axes or the world's.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace bb {

// Which axes a turn is about.
enum class Space { World, Self };

class AutoRotate : public Behaviour {
 public:
  Space RotationSpace = Space::Self;
  Vector3 RotationSpeed{100, 0, 0};  // degrees per second about x, y and z

  void Update() override;
};

}  // namespace bb
