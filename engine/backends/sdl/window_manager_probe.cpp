#include "engine/backends/sdl/window_manager_probe.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace bb {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// Looked up in the libX11 that SDL's X11 driver has loaded already, so the game does not link it.
struct X11Calls {
  Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
  int (*getWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                           unsigned long*, unsigned char**) = nullptr;
  int (*freeData)(void*) = nullptr;
  bool ready = false;
};

const X11Calls& Calls() {
  static X11Calls calls = [] {
    X11Calls c;
    void* lib = SDL_LoadObject("libX11.so.6");
    if (!lib) return c;
    c.internAtom = reinterpret_cast<decltype(c.internAtom)>(SDL_LoadFunction(lib, "XInternAtom"));
    c.getWindowProperty =
        reinterpret_cast<decltype(c.getWindowProperty)>(SDL_LoadFunction(lib, "XGetWindowProperty"));
    c.freeData = reinterpret_cast<decltype(c.freeData)>(SDL_LoadFunction(lib, "XFree"));
    c.ready = c.internAtom && c.getWindowProperty && c.freeData;
    return c;  // the library stays loaded for the process
  }();
  return calls;
}

// The EWMH check: a window manager keeps the id of a window of its own on the root window.
bool RootNamesAWindowManager(Display* display, Window root) {
  const X11Calls& x = Calls();
  if (!x.ready) return true;
  Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;  // no client ever named the atom: no window manager
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  int status = x.getWindowProperty(display, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data);
  bool found = status == Success && type == XA_WINDOW && format == 32 && count == 1 && data;
  if (data) x.freeData(data);
  return found;
}
#endif

}  // namespace

bool HasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!window || !driver || std::strcmp(driver, "x11") != 0) return true;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  return RootNamesAWindowManager(display, DefaultRootWindow(display));
#else
  (void)window;
  return true;
#endif
}

}  // namespace bb
