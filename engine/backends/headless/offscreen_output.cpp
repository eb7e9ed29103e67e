#include <SDL.h>
#include <SDL_image.h>

#include "engine/backends/png_file.h"
#include "engine/backends/video_output.h"

namespace bb {
namespace {

// SDL's software renderer drawing into a plain surface: the same drawing calls as the window,
// without a display.
class OffscreenOutput : public VideoOutput {
 public:
  OffscreenOutput(SDL_Surface* s, SDL_Renderer* r) : _surface(s), _renderer(r) {}
  ~OffscreenOutput() override {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
  }
  SDL_Renderer* renderer() override { return _renderer; }
  void OutputSize(int& width, int& height) override {
    width = _surface->w;
    height = _surface->h;
  }
  // Drawing calls are batched; the surface holds the frame only once they have run.
  void Present() override { SDL_RenderFlush(_renderer); }
  bool SavePng(const std::string& path, std::string* error) override {
    SDL_RenderFlush(_renderer);
    return SavePngFile(_surface, path, error);
  }

 private:
  SDL_Surface* _surface;
  SDL_Renderer* _renderer;
};

}  // namespace

std::unique_ptr<VideoOutput> CreateOffscreenOutput(int width, int height, std::string* error) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    if (error) *error = SDL_GetError();
    SDL_FreeSurface(s);
    return nullptr;
  }
  return std::make_unique<OffscreenOutput>(s, r);
}

}  // namespace bb
