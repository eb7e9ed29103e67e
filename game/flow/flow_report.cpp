// What `--print-state` tells about the level's flow at the end of a run: the timer as shown, the
// end state and the dialog up, the respawn point, and the saved progress.
#include <cctype>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/run_report.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/boot_hooks.h"
#include "game/core/game_manager.h"
#include "game/flow/background_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/ui_manager.h"

namespace bb {
namespace {

// Whatever is not one of the two end states falls to the default, so the report gives "playing"
// while a continue offer is still open.
const char* ResultName(UIManager::Result r) {
  switch (r) {
    case UIManager::Result::Cleared: return "cleared";
    case UIManager::Result::GameOver: return "gameover";
    default: return "playing";
  }
}

// The game's own keys; the ad layer may keep others in the same store.
bool GameKey(const std::string& key) {
  // These names must match in full; the numbered star keys are checked by their form below.
  for (const char* k : {"Coin", "Life", "MoreTime", "CurrentLevel", "Level", "Sound", "Rate", "PolicyAccepted", "RemoveAds"})
    if (key == k) return true;
  // At least one character has to follow the prefix: "Star" alone is turned down by its length,
  // "Star12" goes on to the digit check and "Stars" fails there.
  if (key.size() <= 4 || key.compare(0, 4, "Star") != 0) return false;
  // The cast matters because isdigit is undefined for a negative char, which a byte outside ASCII
  // can be.
  for (size_t i = 4; i < key.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(key[i]))) return false;
  return true;
}

nlohmann::json Prefs() {
  nlohmann::json out = nlohmann::json::object();
  for (const std::string& key : PlayerPrefs::Keys())
    if (GameKey(key)) out[key] = PlayerPrefs::GetInt(key);
  return out;
}

// The backdrop picture the level shows.
nlohmann::json BackdropState() {
  // A missing manager, layer or sprite is reported as JSON null, so the entry is there in either
  // case.
  BackgroundManager* bg = GameManager::_background.get();
  if (!bg || !bg->layerBg || !bg->layerBg->sprite) return nullptr;
  return bg->layerBg->sprite->path;
}

// Functions are registered here, not values: each one looks its object up when it is called, so no
// pointer into a scene is kept from boot time.
void FlowBoot(const LaunchOptions&) {
  RunReport::Add("backdrop", BackdropState);
  RunReport::Add("timer", []() -> nlohmann::json {
    UIManager* ui = GameManager::_UIManager.get();
    // Both branches are wrapped in json because the two sides of a conditional need one common
    // type.
    return ui ? nlohmann::json(ui->shownTimer()) : nlohmann::json(nullptr);
  });
  RunReport::Add("isGameOver", [] { return GameManager::isGameOver; });
  RunReport::Add("timeScale", [] { return Time::timeScale; });
  RunReport::Add("result", []() -> nlohmann::json {
    UIManager* ui = GameManager::_UIManager.get();
    return ui ? nlohmann::json(ResultName(ui->result())) : nlohmann::json(nullptr);
  });
  RunReport::Add("panel", []() -> nlohmann::json {
    UIManager* ui = GameManager::_UIManager.get();
    GameObject* panel = ui ? ui->openPanel() : nullptr;
    return panel ? nlohmann::json(panel->name) : nlohmann::json(nullptr);
  });
  RunReport::Add("stars", []() -> nlohmann::json {
    UIManager* ui = GameManager::_UIManager.get();
    // Without an interface this gives 0, where the neighbouring entries give null.
    return ui ? ui->stars() : 0;
  });
  RunReport::Add("checkpoint", []() -> nlohmann::json {
    LevelManager* manager = LevelManager::Instance();
    if (!manager) return nullptr;
    // A braced list of pairs that each start with a string becomes a JSON object, here {"x": ...,
    // "y": ...}; the depth is left out.
    return {{"x", manager->currentCheckPoint.x}, {"y", manager->currentCheckPoint.y}};
  });
  RunReport::Add("prefs", Prefs);
}

// The comma expression runs AddBootHook while statics are initialised; the constant exists only to
// make that call happen.
[[maybe_unused]] const bool kRegistered = (AddBootHook(&FlowBoot), true);

}  // namespace
}  // namespace bb
