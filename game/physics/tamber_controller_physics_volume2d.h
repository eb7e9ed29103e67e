#pragma once
// Sits on a trigger volume (water, for instance). A controller whose body enters the volume takes
// `ControllerParameters` as its override record until it leaves; the volume itself does nothing.
#include "engine/core/component.h"
#include "game/physics/tamber_controller_parameters.h"

namespace bb {

class TamberControllerPhysicsVolume2D : public Component {
 public:
  TamberControllerParameters ControllerParameters;
};

}  // namespace bb
