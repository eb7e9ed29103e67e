/*
 * Polls once per frame until the level is built, then takes the bonus-area positions from the
 * marker objects among the placed copies. A level that fails to load leaves the scene's values
 * standing.
 */
#include "game/level/level_load.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "game/core/game_manager.h"
#include "game/level/level_loader.h"

namespace bb {

void LevelLoad::Awake() { GameManager::_levelLoad = this; }

void LevelLoad::Update() {
  if (_markersRead) return;
  LevelLoader* loader = LevelLoader::_instance.get();
  if (!loader || !loader->loadLevelDone) return;
  // The first marker of each kind counts.
  bool fall = false, spawn = false;
  // Copies come in placing order, so the marker earliest in the file wins; a kind without any
  // marker keeps its scene value.
  for (const LevelLoader::Placed& p : loader->placed()) {
    if (!fall && p.gid == fallMarkerGid) fallPosition = Vector3(float(p.x), float(p.y), 0), fall = true;
    if (!spawn && p.gid == spawnMarkerGid) spawnPosition = Vector3(float(p.x), float(p.y), 0), spawn = true;
  }
  _markersRead = true;
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<LevelLoad>("LevelLoad")
      .Field("fallPosition", &LevelLoad::fallPosition)
      .Field("spawnPosition", &LevelLoad::spawnPosition)
      .Field("fallMarkerGid", &LevelLoad::fallMarkerGid)
      .Field("spawnMarkerGid", &LevelLoad::spawnMarkerGid);
}

}  // namespace bb
