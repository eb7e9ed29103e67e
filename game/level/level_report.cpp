// What the command line shows of the level: `--list-objects` prints every placed copy after the
// build, `--print-state` gains the level's keys, and a headless run whose level cannot be read
// ends with a failure status instead of waiting on the loading panel.
#include <cstdio>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/run_report.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "game/core/boot_hooks.h"
#include "game/core/game_manager.h"
#include "game/core/level_flow.h"
#include "game/level/level_loader.h"

namespace bb {
namespace {

// Writes one tab-separated line per placement, in the order of placed(): gid, x, y, name and
// resource path. The copy is held weakly, so one that is gone leaves its name empty and the line
// keeps its five columns.
void ListObjects(const LevelLoader& loader) {
  std::string out;
  for (const LevelLoader::Placed& p : loader.placed()) {
    GameObject* copy = p.copy.get();
    // Gids count from 1 and entries from 0, so gid 5 reads the path of entry 4.
    out += std::to_string(p.gid) + '\t' + std::to_string(p.x) + '\t' + std::to_string(p.y) + '\t' +
           (copy ? copy->name : std::string()) + '\t' + loader.entryPath(p.gid - 1) + '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

// The non-zero status lets a calling script tell this run from a successful one.
void QuitUnreadable(const LevelLoader&) { Application::Quit(1); }

nlohmann::json CameraState() {
  LevelCamera* cam = LevelCamera::Current();
  if (!cam) return nullptr;
  Vector3 p = cam->transform->position();
  return {{"x", p.x}, {"y", p.y}};
}

void LevelBoot(const LaunchOptions& options) {
  LevelLoader::onBuilt = options.listObjects ? ListObjects : nullptr;
  LevelLoader::onUnreadable = options.headless ? QuitUnreadable : nullptr;
  LevelLoader::deterministicFetch = options.headless;
  RunReport::Add("level", [] { return LevelLoader::currentLevel; });
  RunReport::Add("levelFile", []() -> nlohmann::json {
    if (LevelLoader* l = LevelLoader::_instance.get()) return l->levelname;
    return nullptr;
  });
  RunReport::Add("world", [] {
    LevelLoader* l = LevelLoader::_instance.get();
    return l ? l->world() : 0;
  });
  RunReport::Add("loadLevelDone", [] {
    LevelLoader* l = LevelLoader::_instance.get();
    return l && l->loadLevelDone;
  });
  RunReport::Add("objectCount", [] {
    LevelLoader* l = LevelLoader::_instance.get();
    return l ? l->placed().size() : size_t{0};
  });
  RunReport::Add("camera", CameraState);
  RunReport::Add("coins", [] { return GameManager::_gotCoin; });
  RunReport::Add("hearts", [] { return GameManager::_heart; });
}

// Initialising this constant is what registers LevelBoot, during static initialisation; the comma
// expression discards the call's result and yields true.
[[maybe_unused]] const bool kRegistered = (AddBootHook(&LevelBoot), true);

}  // namespace
}  // namespace bb
