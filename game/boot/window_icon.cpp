// The window's icon, from the content (Sprites/Icon/brickbound64.png, made by artgen), set once the window
// exists. Without the picture the window keeps the desktop's default icon and the log says why.
#include "engine/backends/media_session.h"
#include "engine/core/resources.h"
#include "engine/platform/log.h"
#include "engine/render/render_system.h"
#include "game/core/boot_hooks.h"

namespace bb {
namespace {

void SetIcon(const LaunchOptions&) {
  std::string error;
  if (!SetWindowIcon(RenderSystem::Get().output(), Resources::ContentPath("Sprites/Icon/brickbound64.png"), &error) &&
      !error.empty())
    Log::Warning("Window: no icon (" + error + ")");  // none at all when headless
}

[[maybe_unused]] const bool kRegistered = (AddBootHook(&SetIcon), true);

}  // namespace
}  // namespace bb
