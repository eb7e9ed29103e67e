#pragma once
// The command line of `brickbound`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/backends/renderer_choice.h"

namespace bb {

struct LaunchOptions {
  bool help = false;
  bool headless = false;
  int frames = -1;  // run until closed (a replay: as long as the recording)
  std::string data;
  std::string prefs;
  std::string scene = "Home";
  bool sceneGiven = false;
  uint64_t seed = 1;
  bool seedGiven = false;
  std::string input;
  std::string record;
  std::string replay;
  bool printState = false;
  std::string screenshot;
  std::optional<int> level;
  bool listObjects = false;
  bool version = false;
  // `--fullscreen` / `--window`: this run only; the settings keep what they hold.
  std::optional<bool> fullscreen;
  // A level file played directly (`--level-file FILE` or a lone `*.tmx`), stored progress untouched;
  // its world is `world`, else the one its tileset names, else 1.
  std::string levelFile;
  std::optional<int> world;
  std::optional<RendererChoice> renderer;  // unset: the setting's choice (auto by default)
  bool hashTrace = false;  // print the state hash of every 60th frame to stderr
};

// False with `error` naming the flag when the command line cannot be used.
bool ParseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& options, std::string& error);
const char* LaunchUsage();

}  // namespace bb
