/*
 * Registers the component with its two tuning records as named fields, so that they can be set by
 * name.
 */
#include "game/player/water_physics_volume2d.h"

#include "engine/core/reflection.h"

namespace bb {

BB_REGISTER_TYPES {
  TypeRegistry::Component<WaterPhysicsVolume2D>("WaterPhysicsVolume2D")
      .Field("ControllerParameters", &WaterPhysicsVolume2D::ControllerParameters)
      .Field("BehaviorParameters", &WaterPhysicsVolume2D::BehaviorParameters);
}

}  // namespace bb
