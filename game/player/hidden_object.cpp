/*
 * Registers the passage marker and names its two directions, so that `currentType` can be set by
 * name.
 */
#include "game/player/hidden_object.h"

#include "engine/core/reflection.h"

namespace bb {

BB_REGISTER_TYPES {
  TypeRegistry::Enum<HiddenObject::TYPE>({{"ENTER", HiddenObject::TYPE::ENTER}, {"EXIT", HiddenObject::TYPE::EXIT}});
  TypeRegistry::Component<HiddenObject>("HiddenObject").Field("currentType", &HiddenObject::currentType);
}

}  // namespace bb
