/*
 * Registers the volume component with its one field, the tuning record that entering controllers
 * borrow by pointer.
 */
#include "game/physics/tamber_controller_physics_volume2d.h"

#include "engine/core/reflection.h"

namespace bb {

BB_REGISTER_TYPES {
  TypeRegistry::Component<TamberControllerPhysicsVolume2D>("TamberControllerPhysicsVolume2D")
      .Field("ControllerParameters", &TamberControllerPhysicsVolume2D::ControllerParameters);
}

}  // namespace bb
