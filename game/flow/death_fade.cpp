/*
 * Moves one alpha value a step per frame, up while the player's state says dead and down
 * otherwise, and writes it to the Image on the same object. Without a manager or player it counts
 * as alive.
 */
#include "game/flow/death_fade.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/flow/level_manager.h"
#include "game/player/character_behavior.h"

namespace bb {

void DeathFade::Awake() {
  _image = GetComponent<Image>();
  if (_image) _image->color.a = 0;
}

void DeathFade::Update() {
  LevelManager* manager = LevelManager::Instance();
  CharacterBehavior* player = manager ? manager->player() : nullptr;
  const bool dead = player && player->BehaviorState().IsDead;
  // With 0.7 and 0.4, a 0.1 s frame adds 0.175, reaching darkest in four; seconds of 0 or less
  // switches in one frame.
  const float step = seconds > 0 ? darkest * Time::deltaTime / seconds : darkest;
  _alpha = dead ? std::min(darkest, _alpha + step) : std::max(0.0f, _alpha - step);
  if (_image) _image->color.a = _alpha;
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<DeathFade>("DeathFade").Field("darkest", &DeathFade::darkest).Field("seconds", &DeathFade::seconds);
}

}  // namespace bb
