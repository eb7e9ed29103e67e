#pragma once
// Starts the game from a command line and runs its frame loop, windowed or headless.
#include <functional>
#include <string>
#include <vector>

#include "game/boot/launch_options.h"

namespace bb {

// The process exit status: 0 on success, 1 when the game could not start or was told to fail,
// 2 for a command line that cannot be used.
int RunGame(const std::vector<std::string>& args);
int RunGame(const LaunchOptions& options);
// The same with the frames' measured durations coming from `measureFrame` (seconds each frame
// lasted) instead of the window's clock or a headless run's 1/60 s: tests of timing use it.
int RunGame(const LaunchOptions& options, std::function<double()> measureFrame);

// Hooks later modules add to the boot: called once after the content and the preferences are
// ready and before the first scene loads (register engine systems, report keys).
using BootHook = void (*)(const LaunchOptions& options);
void AddBootHook(BootHook hook);
// Calls the hooks added so far, in the order they were added (a run does, once it is ready).
void RunBootHooks(const LaunchOptions& options);

}  // namespace bb
