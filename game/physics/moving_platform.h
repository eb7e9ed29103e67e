#pragma once
// Marks a moving platform with the kind of route it travels. Nothing reads the kind; the route
// itself is the PathMovement's.
#include "engine/core/component.h"

namespace bb {

class MovingPlatform : public Component {
 public:
  enum class Type { Vertical = 0, horizontal = 1, zigzag = 2 };

  Type currentType = Type::Vertical;
};

}  // namespace bb
