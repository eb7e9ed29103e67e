/*
 * Turns the level number into a backdrop kind and puts the matching sprite on layerBg. Awake only
 * publishes this object through GameManager; the choice is made once, in Start, so
 * LevelLoader::currentLevel must hold the right number by then, and a later change to it does not
 * alter the picture.
 */
#include "game/flow/background_manager.h"

#include "engine/core/reflection.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_manager.h"
#include "game/level/level_loader.h"

namespace bb {

Backdrop BackdropForLevel(int level) {
  // The cave and castle tests must come before the ranges, which contain some of their numbers: 15
  // is Cave, not Jungle, and 70 is Castle, not Jungle. Level 0 fails the castle test's lower limit
  // and becomes Jungle.
  if (level >= 5 && level <= 95 && level % 10 == 5) return Backdrop::Cave;
  if (level >= 10 && level <= 100 && level % 10 == 0) return Backdrop::Castle;
  if ((level >= 0 && level <= 19) || (level >= 61 && level <= 79)) return Backdrop::Jungle;
  if ((level >= 21 && level <= 39) || (level >= 81 && level <= 99)) return Backdrop::Snow;
  if (level >= 41 && level <= 59) return Backdrop::Desert;
  return Backdrop::Unchanged;
}

void BackgroundManager::Awake() { GameManager::_background = this; }

void BackgroundManager::Start() {
  if (!layerBg) return;
  // The level number, not the file number: the replayed levels 56 to 100 get their own looks.
  switch (BackdropForLevel(LevelLoader::currentLevel)) {
    case Backdrop::Jungle: layerBg->SetSprite(jungleBg); break;
    case Backdrop::Cave: layerBg->SetSprite(caveBg); break;
    case Backdrop::Snow: layerBg->SetSprite(snowBg); break;
    case Backdrop::Desert: layerBg->SetSprite(desertBg); break;
    case Backdrop::Castle: layerBg->SetSprite(castleBg); break;
    // Leaves whatever sprite layerBg already has.
    case Backdrop::Unchanged: break;
  }
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<BackgroundManager>("BackgroundManager")
      .Field("layerBg", &BackgroundManager::layerBg)
      .Field("jungleBg", &BackgroundManager::jungleBg)
      .Field("caveBg", &BackgroundManager::caveBg)
      .Field("snowBg", &BackgroundManager::snowBg)
      .Field("desertBg", &BackgroundManager::desertBg)
      .Field("castleBg", &BackgroundManager::castleBg);
}

}  // namespace bb
