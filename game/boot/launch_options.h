#pragma once
// The command line of `brickbound`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bb {

struct LaunchOptions {
  bool help = false;
  bool headless = false;
  int frames = -1;  // run until closed
  std::string data;
  std::string prefs;
  std::string scene = "Home";
  bool sceneGiven = false;
  uint64_t seed = 1;
  std::string input;
  std::string record;
  std::string replay;
  bool printState = false;
  std::string screenshot;
  std::optional<int> level;
  bool listObjects = false;
  bool hashTrace = false;  // print the state hash of every 60th frame to stderr
};

// False with `error` naming the flag when the command line cannot be used.
bool ParseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& options, std::string& error);
const char* LaunchUsage();

}  // namespace bb
