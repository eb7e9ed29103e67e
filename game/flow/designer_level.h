#pragma once
// A designer's shortcut: `brickbound path/to/Level.tmx` (or `--level-file FILE [--world W]`) plays
// that file directly, wherever it is, with the stored progress untouched (the run's preferences
// live in memory). Its world is `--world W`, else the one its tileset names ("World<W>.tsx"),
// else 1; its level number (for the backdrop) comes from a "Level<N>" name, else the world's
// first level.
//
// In that mode the "Reload" button (F5), and saving the file (it is watched), reload the level in
// place: the "Game" scene loads again from the file and the player and the camera are put back
// where they were, so a designer can keep the editor and the game open side by side.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/level/level_loader.h"

namespace bb {

// The world a level file's tileset names ("../Tilesets/World3.tsx" is 3); none when no tileset
// names one of the four worlds.
std::optional<int> WorldOfLevelText(std::string_view text);
// "Level12.tmx" is 12; otherwise the first level of `world`.
int LevelNumberOfFile(const std::string& path, int world);

class DesignerReload : public EngineSystem {
 public:
  static constexpr int kWatchEveryFrames = 15;  // how often the file's time stamp is looked at

  static DesignerReload& Get();
  // Starts watching `file` (its time stamp now is the one the level was read at).
  void Watch(const std::string& file);
  void Stop();
  // Reloads at the start of the next frame (what the "Reload" button does).
  void Request() { _requested = true; }
  int reloads() const { return _reloads; }

  void BeginFrame() override;

 private:
  void Reload();
  void PutBack();

  std::string _file;
  long long _stamp = 0;
  int _frame = 0;
  bool _requested = false;
  bool _restorePending = false;
  int _reloads = 0;
  Weak<LevelLoader> _oldLoader;
  std::optional<Vector3> _player, _camera;
};

}  // namespace bb
