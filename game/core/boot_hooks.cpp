#include "game/core/boot_hooks.h"

#include <vector>

namespace bb {
namespace {

// A function-local list: hooks are added from other files' static initialisers.
std::vector<BootHook>& Hooks() {
  static std::vector<BootHook> hooks;
  return hooks;
}

}  // namespace

void AddBootHook(BootHook hook) { Hooks().push_back(hook); }

void RunBootHooks(const LaunchOptions& options) {
  for (BootHook hook : Hooks()) hook(options);
}

}  // namespace bb
