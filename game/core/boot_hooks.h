#pragma once
// Hooks the subsystems add to the boot: each is called once after the content and the
// preferences are ready and before the first scene loads (to register engine systems, report
// keys, read the command line). A subsystem adds its hook from a static initialiser, so the
// composition root never has to name it.
#include "game/core/launch_options.h"

namespace bb {

using BootHook = void (*)(const LaunchOptions& options);
void AddBootHook(BootHook hook);

// The boot runs them in the order they were added.
void RunBootHooks(const LaunchOptions& options);

}  // namespace bb
