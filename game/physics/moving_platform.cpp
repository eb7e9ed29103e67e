/*
 * Registers MovingPlatform and its route kinds with the reflection registry, under names that
 * match the enumerators letter for letter, including the lower-case "horizontal" and "zigzag".
 */
#include "game/physics/moving_platform.h"

#include "engine/core/reflection.h"

namespace bb {

BB_REGISTER_TYPES {
  TypeRegistry::Enum<MovingPlatform::Type>({{"Vertical", MovingPlatform::Type::Vertical},
                                            {"horizontal", MovingPlatform::Type::horizontal},
                                            {"zigzag", MovingPlatform::Type::zigzag}});
  TypeRegistry::Component<MovingPlatform>("MovingPlatform").Field("currentType", &MovingPlatform::currentType);
}

}  // namespace bb
