#pragma once
// A trigger volume (water, for one) that changes how the player moves while inside: the character
// takes `BehaviorParameters` as its tuning record until it leaves. `ControllerParameters` is there
// for data that sets both; the character does not read it.
#include "engine/core/component.h"
#include "game/physics/tamber_controller_parameters.h"
#include "game/player/character_behavior_parameters.h"

namespace bb {

// The controller's physics tuning as a volume carries it.
struct ControllerParameters : TamberControllerParameters {};

class ControllerPhysicsVolume2D : public Component {
 public:
  ::bb::ControllerParameters ControllerParameters;
  CharacterBehaviorParameters BehaviorParameters;
};

}  // namespace bb
