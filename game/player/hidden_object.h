#pragma once
// A passage marker: it tags a trigger volume as a hidden passage into the bonus area or out of it.
// It has no behaviour of its own; the player's passage move reads `currentType`.
#include "engine/core/behaviour.h"

namespace bb {

class HiddenObject : public Behaviour {
 public:
  enum class TYPE { ENTER = 0, EXIT = 1 };  // ENTER leads into the bonus area, EXIT out of it

  TYPE currentType = TYPE::ENTER;
};

}  // namespace bb
