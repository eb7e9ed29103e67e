/*
 * Hands the shield to a CharacterBehavior that touches the object, plays the sound the mushroom
 * uses too and deactivates the object; other colliders change nothing.
 */
#include "game/world/star.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/physics2d/collider2d.h"
#include "game/core/game_audio.h"
#include "game/player/character_behavior.h"

namespace bb {

void Star::OnTriggerEnter2D(Collider2D* other) {
  auto* player = other ? other->GetComponent<CharacterBehavior>() : nullptr;
  if (!player) return;
  player->GetShield();
  if (GameAudio* audio = GameAudio::Current()) audio->PlayHitMushRoom();
  gameObject->SetActive(false);
}

BB_REGISTER_TYPES { TypeRegistry::Component<Star>("Star"); }

}  // namespace bb
