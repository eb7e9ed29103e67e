#include "engine/backends/sdl/gl_probe.h"

#include <SDL.h>

#include <filesystem>
#include <string>

namespace bb {

#if defined(__EMSCRIPTEN__)
// A page has one canvas and the browser's WebGL, accelerated wherever the browser can: no probe
// window, and the accelerated renderer draws the scaled picture.
std::optional<std::string> ProbeGlRenderer() { return "WebGL"; }
bool GpuDevicePresent() { return true; }
#else
std::optional<std::string> ProbeGlRenderer() {
  SDL_Window* w = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!w) return std::nullopt;
  std::optional<std::string> name;
  if (SDL_GLContext context = SDL_GL_CreateContext(w)) {
    constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString)
      if (const unsigned char* text = getString(kGlRenderer)) name = reinterpret_cast<const char*>(text);
    SDL_GL_MakeCurrent(w, nullptr);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(w);
  return name;
}

bool GpuDevicePresent() {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/dev/dri", ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  return fs::exists("/dev/nvidia0", ec) || fs::exists("/dev/nvidiactl", ec);
}
#endif

}  // namespace bb
