#pragma once
// Starts the game from a command line and runs its frame loop, windowed or headless.
#include <functional>
#include <string>
#include <vector>

#include "game/core/launch_options.h"

namespace bb {

// The process exit status: 0 on success, 1 when the game could not start or was told to fail,
// 2 for a command line that cannot be used.
int RunGame(const std::vector<std::string>& args);
int RunGame(const LaunchOptions& options);
// The same with the frames' measured durations coming from `measureFrame` (seconds each frame
// lasted) instead of the window's clock or a headless run's 1/60 s: tests of timing use it.
int RunGame(const LaunchOptions& options, std::function<double()> measureFrame);

}  // namespace bb
