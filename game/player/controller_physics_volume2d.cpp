/*
 * Registers the volume and its two tuning records, with the physics record declared as derived
 * from TamberControllerParameters so that it builds on that type's registration.
 */
#include "game/player/controller_physics_volume2d.h"

#include "engine/core/reflection.h"

namespace bb {

BB_REGISTER_TYPES {
  TypeRegistry::Record<ControllerParameters, TamberControllerParameters>("ControllerParameters");
  TypeRegistry::Component<ControllerPhysicsVolume2D>("ControllerPhysicsVolume2D")
      .Field("ControllerParameters", &ControllerPhysicsVolume2D::ControllerParameters)
      .Field("BehaviorParameters", &ControllerPhysicsVolume2D::BehaviorParameters);
}

}  // namespace bb
