#include "engine/backends/sdl/gl_probe.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <filesystem>
#include <string>

namespace bb {

#if defined(__EMSCRIPTEN__)
namespace {
// What the browser's WebGL runs on, asked of a throwaway context (the page has one canvas, which
// the game's window takes): the unmasked name where the browser tells it, "WebGL" where not.
EM_JS(int, WebGlRendererName, (char* out, int size), {
  try {
    var gl = document.createElement('canvas').getContext('webgl');
    if (!gl) return 0;
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    var name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'WebGL';
    var lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    stringToUTF8(String(name || 'WebGL'), out, size);
    return 1;
  } catch (e) {
    return 0;
  }
});
}  // namespace

std::optional<std::string> ProbeGlRenderer() {
  char name[256];
  if (!WebGlRendererName(name, sizeof name)) return std::nullopt;
  return std::string(name);
}
// The browser decides where WebGL runs; the probe tells.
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
