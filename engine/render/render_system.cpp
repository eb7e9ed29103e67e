#include "engine/render/render_system.h"

#include <SDL.h>

namespace bb {

RenderSystem& RenderSystem::Get() {
  static RenderSystem* system = new RenderSystem();
  return *system;
}

void RenderSystem::EndFrame() {
  if (!_output) return;
  Draw();
  _output->Present();
}

void RenderSystem::Draw() {
  if (!_output) return;
  SDL_Renderer* r = _output->renderer();
  Color32 c = Color32::From(clearColor);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
  SDL_RenderClear(r);
}

}  // namespace bb
