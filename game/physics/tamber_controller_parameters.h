#pragma once
// The controller's physics tuning. A controller holds one as its default; a physics volume holds
// one that every controller inside it uses instead. Records are shared by reference: a write made
// through one controller is seen by every controller using the same record.
#include "engine/core/math.h"

namespace bb {

struct TamberControllerParameters {
  Vector2 MaxVelocity{200, 200};
  float MaximumSlopeAngle = 45;
  float Gravity = -15;
  float SpeedAccelerationOnGround = 20;
  float SpeedAccelerationInAir = 5;
  float Physics2DPushForce = 2;
  bool DrawRaycastsGizmos = true;
};

}  // namespace bb
