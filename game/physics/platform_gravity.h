#pragma once
// Makes a falling platform fall once the player's body enters its trigger. Sits next to a FallDown
// whose collider is a trigger; other bodies (enemies, items) do not set it off.
#include "engine/core/behaviour.h"

namespace bb {

class PlatformGravity : public Behaviour {
 public:
  void OnTriggerEnter2D(Collider2D* collider) override;
};

}  // namespace bb
