/*
 * Makes the controller's tuning record known to the type registry, so components holding one can
 * register it as a field.
 */
#include "game/physics/tamber_controller_parameters.h"

#include "engine/core/reflection.h"

namespace bb {

// Registered as a Record, not a Component, because it is a plain struct stored inside other
// objects.
BB_REGISTER_TYPES {
  TypeRegistry::Record<TamberControllerParameters>("TamberControllerParameters")
      .Field("MaxVelocity", &TamberControllerParameters::MaxVelocity)
      .Field("MaximumSlopeAngle", &TamberControllerParameters::MaximumSlopeAngle)
      .Field("Gravity", &TamberControllerParameters::Gravity)
      .Field("SpeedAccelerationOnGround", &TamberControllerParameters::SpeedAccelerationOnGround)
      .Field("SpeedAccelerationInAir", &TamberControllerParameters::SpeedAccelerationInAir)
      .Field("Physics2DPushForce", &TamberControllerParameters::Physics2DPushForce)
      .Field("DrawRaycastsGizmos", &TamberControllerParameters::DrawRaycastsGizmos);
}

}  // namespace bb
