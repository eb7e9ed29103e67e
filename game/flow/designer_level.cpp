#include "game/flow/designer_level.h"

#include <charconv>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/file_read.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "game/core/boot_hooks.h"
#include "game/core/level_flow.h"
#include "game/flow/level_manager.h"

namespace bb {
namespace {

long long StampOf(const std::string& file) {
  std::error_code ec;
  auto t = std::filesystem::last_write_time(file, ec);
  if (ec) return 0;
  return static_cast<long long>(t.time_since_epoch().count());
}

void DesignerBoot(const LaunchOptions& options) {
  DesignerReload& reload = DesignerReload::Get();
  Runtime::Get().RemoveSystem(&reload);
  reload.Stop();
  LevelLoader::designerFile.clear();
  if (options.levelFile.empty()) return;

  std::error_code ec;
  std::string file = std::filesystem::absolute(options.levelFile, ec).lexically_normal().string();
  if (ec) file = options.levelFile;
  // Only for the catalogue's number: the level loader reads the file again and reports what is
  // wrong with it (a FIFO or a folder is refused there, not waited on here).
  std::string text, error;
  ReadWholeFile(file, text, &error);
  int world = options.world.value_or(WorldOfLevelText(text).value_or(1));
  LevelLoader::designerFile = file;
  LevelLoader::designerWorld = world;
  // The preferences are in memory in this mode (see the boot): this sets nothing on disk.
  PlayerPrefs::SetInt("CurrentLevel", LevelNumberOfFile(file, world));
  Log::Info("Designer: playing " + file + " with the World " + std::to_string(world) +
            " catalogue; F5 or saving the file reloads it");
  reload.Watch(file);
  Runtime::Get().AddSystem(&reload);
}

[[maybe_unused]] const bool kRegistered = (AddBootHook(&DesignerBoot), true);

}  // namespace

std::optional<int> WorldOfLevelText(std::string_view text) {
  for (size_t at = text.find("<tileset"); at != std::string_view::npos; at = text.find("<tileset", at + 1)) {
    std::string_view tag = text.substr(at, text.find('>', at) - at);
    size_t source = tag.find("source");
    if (source == std::string_view::npos) continue;
    size_t open = tag.find_first_of("\"'", source);
    if (open == std::string_view::npos) continue;
    size_t close = tag.find(tag[open], open + 1);
    if (close == std::string_view::npos) continue;
    std::string_view path = tag.substr(open + 1, close - open - 1);
    // ".../World3.tsx": the digit stands just before ".tsx", after "World".
    if (path.size() >= 10 && path.substr(path.size() - 4) == ".tsx" &&
        path.substr(path.size() - 10, 5) == "World") {
      char digit = path[path.size() - 5];
      if (digit >= '1' && digit <= '4') return digit - '0';
    }
  }
  return std::nullopt;
}

int LevelNumberOfFile(const std::string& path, int world) {
  std::string name = std::filesystem::path(path).stem().string();
  if (name.rfind("Level", 0) == 0 && name.size() > 5) {
    int n = 0;
    auto [p, ec] = std::from_chars(name.data() + 5, name.data() + name.size(), n);
    if (ec == std::errc() && p == name.data() + name.size() && n >= 1) return n;
  }
  static const int firstLevel[] = {1, 1, 20, 40, 60};
  return firstLevel[world >= 1 && world <= 4 ? world : 1];
}

DesignerReload& DesignerReload::Get() {
  static DesignerReload reload;
  return reload;
}

void DesignerReload::Watch(const std::string& file) {
  _file = file;
  _stamp = StampOf(file);
  _frame = 0;
  _requested = _restorePending = false;
  _reloads = 0;
  _player.reset();
  _camera.reset();
}

void DesignerReload::Stop() { _file.clear(); }

void DesignerReload::BeginFrame() {
  if (_file.empty()) return;
  if (Input::GetButtonDown(InputButton::Reload)) _requested = true;
  if (_restorePending) PutBack();
  if (++_frame % kWatchEveryFrames == 0) {
    long long stamp = StampOf(_file);
    // An editor saving by replace leaves the file missing for a moment: wait for it to return.
    if (stamp != 0 && stamp != _stamp) {
      _stamp = stamp;
      _requested = true;
    }
  }
  if (_requested && !SceneManager::hasPendingLoad()) Reload();
}

void DesignerReload::Reload() {
  _requested = false;
  LevelLoader* loader = LevelLoader::_instance.get();
  // Only a level that was built, with the player put where it belongs, says where the player
  // stands; after a failed read, or a second reload before the first has put the player back (the
  // player still stands on the template's spot), the place from before is kept.
  if (loader && loader->loadLevelDone && !_restorePending && PlayerPlaced()) {
    if (GameObject* player = GameObject::FindWithTag("Player")) _player = player->transform->position();
    if (LevelCamera* camera = LevelCamera::Current()) _camera = camera->transform->position();
  }
  _oldLoader = loader;
  _restorePending = true;
  ++_reloads;
  Log::Info("Designer: reloading " + _file);
  SceneManager::LoadScene("Game");
}

// The level manager places the player in the frame the level is done.
bool DesignerReload::PlayerPlaced() {
  LevelManager* manager = LevelManager::Instance();
  return !manager || !manager->holdsPlayer();
}

void DesignerReload::PutBack() {
  LevelLoader* loader = LevelLoader::_instance.get();
  if (!loader || loader == _oldLoader.get() || !loader->loadLevelDone || !PlayerPlaced()) return;
  _restorePending = false;
  if (!_player) return;
  if (GameObject* player = GameObject::FindWithTag("Player")) player->transform->SetPosition(*_player);
  if (LevelCamera* camera = LevelCamera::Current(); camera && _camera) camera->JumpCamera(*_camera);
  Log::Info("Designer: player put back at (" + std::to_string(_player->x) + ", " + std::to_string(_player->y) + ")");
}

}  // namespace bb
