// Opens the game's window on the display in $DISPLAY, toggles fullscreen the given number of times
// and after each toggle prints the size the X server gives the window and the size the renderer
// draws for: "<real w>x<real h> <drawn w>x<drawn h>". Usage: fullscreen_check TOGGLES
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/backends/video_output.h"
#include "engine/render/screen.h"

namespace {

bool RealSize(SDL_Window* window, int& w, int& h) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  void* lib = SDL_LoadObject("libX11.so.6");
  if (!lib) return false;
  auto sync = reinterpret_cast<int (*)(Display*, Bool)>(SDL_LoadFunction(lib, "XSync"));
  auto attributes =
      reinterpret_cast<Status (*)(Display*, Window, XWindowAttributes*)>(SDL_LoadFunction(lib, "XGetWindowAttributes"));
  if (!sync || !attributes) return false;
  sync(info.info.x11.display, False);
  XWindowAttributes a;
  if (!attributes(info.info.x11.display, info.info.x11.window, &a)) return false;
  w = a.width;
  h = a.height;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s TOGGLES\n", argv[0]);
    return 2;
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
  std::string error;
  std::unique_ptr<bb::VideoOutput> out = bb::CreateWindowOutput("Brickbound", 640, 360, bb::RendererChoice::Auto,
                                                                   {bb::Screen::width(), bb::Screen::height()}, &error);
  if (!out) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  SDL_Window* window = out->window();
  for (int i = 0; i < std::atoi(argv[1]); ++i) {
    out->ToggleFullscreen();
    for (int k = 0; k < 30; ++k) {  // let the server answer and SDL hear of it
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      SDL_Delay(10);
    }
    int rw = 0, rh = 0, dw = 0, dh = 0;
    if (!RealSize(window, rw, rh)) return 1;
    out->OutputSize(dw, dh);
    std::printf("%dx%d %dx%d\n", rw, rh, dw, dh);
  }
  out.reset();
  SDL_Quit();
  return 0;
}
