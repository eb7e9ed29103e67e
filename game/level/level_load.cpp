#include "game/level/level_load.h"

#include "engine/core/reflection.h"
#include "game/level/game_manager.h"

namespace bb {

void LevelLoad::Awake() { GameManager::_levelLoad = this; }

BB_REGISTER_TYPES {
  TypeRegistry::Component<LevelLoad>("LevelLoad")
      .Field("fallPosition", &LevelLoad::fallPosition)
      .Field("spawnPosition", &LevelLoad::spawnPosition);
}

}  // namespace bb
