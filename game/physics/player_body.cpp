/*
 * Tells the player's body by its component or its tag; null is refused.
 */
#include "game/physics/player_body.h"

#include "engine/core/game_object.h"
#include "game/core/player_character.h"

namespace bb {

bool IsPlayerBody(const GameObject* body) {
  return body && (body->GetComponent<PlayerCharacter>() || body->CompareTag("Player"));
}

}  // namespace bb
