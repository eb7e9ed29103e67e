#pragma once
// Tuning records that belong with a body of water, in the same shape as ControllerPhysicsVolume2D.
// Data only: the swimming values the game uses are read from the two volume components next to it.
#include "engine/core/component.h"
#include "game/player/controller_physics_volume2d.h"

namespace bb {

class WaterPhysicsVolume2D : public Component {
 public:
  ::bb::ControllerParameters ControllerParameters;
  CharacterBehaviorParameters BehaviorParameters;
};

}  // namespace bb
