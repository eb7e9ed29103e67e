#include "game/flow/level_manager.h"

#include "engine/core/reflection.h"

namespace bb {

void LevelManager::Awake() { _instance = this; }
void LevelManager::KillPlayer() {}
void LevelManager::SpawnPlayer() {}

BB_REGISTER_TYPES { TypeRegistry::Component<LevelManager>("LevelManager"); }

}  // namespace bb
