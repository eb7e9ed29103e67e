#pragma once
// A stand-in for the player while there is none: an object tagged "Player" that walks right at a
// steady speed and hops, so the camera's follow can be watched (the "CameraCheck" scene) and
// checked in tests.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace bb {

class CameraProbe : public Behaviour {
 public:
  Vector3 velocity{6, 0, 0};  // units per second
  float hopHeight = 2;        // 0: no hops
  float hopPeriod = 0.8f;     // seconds per hop

  void Start() override;
  void FixedUpdate() override;

 private:
  Vector3 _start;
  float _time = 0;
};

}  // namespace bb
