/*
 * Passes the player's entry into the trigger on to the FallDown on the same object; without that
 * component nothing happens, and a repeated entry just sets the falling flag again.
 */
#include "game/physics/platform_gravity.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/physics2d/collider2d.h"
#include "game/physics/fall_down.h"
#include "game/physics/player_body.h"

namespace bb {

void PlatformGravity::OnTriggerEnter2D(Collider2D* collider) {
  if (!IsPlayerBody(collider->gameObject)) return;
  if (auto* fall = GetComponent<FallDown>()) fall->Fall();
}

BB_REGISTER_TYPES { TypeRegistry::Component<PlatformGravity>("PlatformGravity"); }

}  // namespace bb
