// The window's icon, from the content (Sprites/Icon/brickbound64.png, made by artgen), set once the window
// exists. Without the picture the window keeps the desktop's default icon and the log says why.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/backends/video_output.h"
#include "engine/core/resources.h"
#include "engine/platform/log.h"
#include "engine/render/render_system.h"
#include "game/core/boot_hooks.h"

namespace bb {
namespace {

void SetWindowIcon(const LaunchOptions&) {
  VideoOutput* output = RenderSystem::Get().output();
  SDL_Window* window = output && output->renderer() ? SDL_RenderGetWindow(output->renderer()) : nullptr;
  if (!window) return;  // headless
  const std::string file = Resources::ContentPath("Sprites/Icon/brickbound64.png");
  SDL_Surface* icon = IMG_Load(file.c_str());
  if (!icon) {
    Log::Warning("Window: no icon (" + file + ": " + IMG_GetError() + ")");
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

[[maybe_unused]] const bool kRegistered = (AddBootHook(&SetWindowIcon), true);

}  // namespace
}  // namespace bb
