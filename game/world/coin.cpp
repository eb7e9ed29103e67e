/*
 * Counts a coin for the player's touch, then swaps the coin for its effect.
 */
#include "game/world/coin.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "game/core/game_audio.h"
#include "game/core/game_manager.h"
#include "game/player/character_behavior.h"

namespace bb {

void Coin::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->GetComponent<CharacterBehavior>()) return;
  GameManager::_gotCoin += 1;
  if (GameAudio* audio = GameAudio::Current()) audio->PlayCharacterHitCoin();
  gameObject->SetActive(false);
  // The effect is an object of its own, so deactivating the coin above does not hide it; without
  // an Effect the coin just disappears.
  if (Effect) Instantiate(Effect, transform->position(), transform->eulerAngles());
}

BB_REGISTER_TYPES { TypeRegistry::Component<Coin>("Coin").Field("Effect", &Coin::Effect); }

}  // namespace bb
