/*
 * Recognises the player by its CharacterBehavior or, failing that, by the "Player" tag; null is
 * not a player.
 */
#include "game/physics/player_body.h"

#include "engine/core/game_object.h"
#include "game/player/character_behavior.h"

namespace bb {

bool IsPlayerBody(const GameObject* body) {
  return body && (body->GetComponent<CharacterBehavior>() || body->CompareTag("Player"));
}

}  // namespace bb
