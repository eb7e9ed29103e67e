/*
 * Moves its object at a constant velocity with a hop on top. Each step computes the position from
 * the start point and the elapsed time, so anything else that moves the object is overwritten at
 * the next step.
 */
#include "game/flow/camera_probe.h"

#include <cmath>

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace bb {

void CameraProbe::Start() { _start = transform->position(); }

void CameraProbe::FixedUpdate() {
  _time += Time::fixedDeltaTime;
  // The absolute sine makes one arch per period: with 0.8 s and height 2, the peak is at 0.4 s and
  // the landing at 0.8 s. A period of zero or less skips the division.
  float hop = hopPeriod > 0 ? hopHeight * std::fabs(std::sin(3.14159265f * _time / hopPeriod)) : 0;
  transform->SetPosition(_start + velocity * _time + Vector3(0, hop, 0));
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<CameraProbe>("CameraProbe")
      .Field("velocity", &CameraProbe::velocity)
      .Field("hopHeight", &CameraProbe::hopHeight)
      .Field("hopPeriod", &CameraProbe::hopPeriod);
}

}  // namespace bb
