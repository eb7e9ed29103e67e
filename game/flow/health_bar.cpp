/*
 * Turns the player's health into the width and colour of a child box, anew each frame. The player
 * is asked for through the level manager every time and not kept, so a scene without a manager or
 * a player shows an empty bar.
 */
#include "game/flow/health_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/level_manager.h"
#include "game/player/character_behavior.h"

namespace bb {
namespace {
const Color kPlenty{0.24f, 0.71f, 0.30f, 1};  // #3cb44c, the buttons' green
const Color kLow{0.88f, 0.23f, 0.23f, 1};     // #e03a3a, the hearts' red
}  // namespace

void HealthBar::Update() {
  if (!fill) return;
  LevelManager* manager = LevelManager::Instance();
  CharacterBehavior* player = manager ? manager->player() : nullptr;
  float share = 0;
  if (player) {
    const int most = player->BehaviorParameters().MaxHealth;
    // The test for zero avoids a division by zero. With 30 of 100 health the share is 0.3: a 24
    // pixel bar becomes round(7.2) = 7 pixels and, being under 0.35, red.
    share = most > 0 ? std::clamp(float(player->Health()) / float(most), 0.0f, 1.0f) : 0.0f;
  }
  fill->sizeDelta.x = std::round(width * share);
  if (auto* image = fill->gameObject->GetComponent<Image>()) {
    image->color = share <= lowShare ? kLow : kPlenty;
    image->SetEnabled(fill->sizeDelta.x > 0);  // an empty bar shows no sliver
  }
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<HealthBar>("HealthBar")
      .Field("fill", &HealthBar::fill)
      .Field("width", &HealthBar::width)
      .Field("lowShare", &HealthBar::lowShare);
}

}  // namespace bb
