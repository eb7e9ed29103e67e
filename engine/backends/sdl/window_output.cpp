#include <SDL.h>
#include <SDL_image.h>

#include <string>


#include "engine/backends/sdl/gl_probe.h"
#include "engine/backends/video_output.h"
#include "engine/backends/sdl/window_manager_probe.h"
#include "engine/platform/log.h"

namespace bb {
namespace {

class WindowOutput : public VideoOutput {
 public:
  WindowOutput(SDL_Window* w, SDL_Renderer* r, bool software) : _window(w), _renderer(r), _software(software) {
    SDL_GetWindowPosition(_window, &_windowedX, &_windowedY);
    SDL_GetWindowSize(_window, &_windowedW, &_windowedH);
  }
  // The renderer goes first because it draws into the window.
  ~WindowOutput() override {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
  }
  SDL_Renderer* renderer() override { return _renderer; }
  void OutputSize(int& width, int& height) override { SDL_GetRendererOutputSize(_renderer, &width, &height); }
  void PointerSpaceSize(int& width, int& height) override { SDL_GetWindowSize(_window, &width, &height); }
  void Present() override { SDL_RenderPresent(_renderer); }
  bool SavePng(const std::string& path, std::string* error) override {
    int w = 0, h = 0;
    OutputSize(w, h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
      if (error) *error = SDL_GetError();
      return false;
    }
    // A failed read skips the PNG, so no file is written from an unfilled surface. SDL_image
    // reports through SDL's error string, so one SDL_GetError serves both steps; it is read before
    // the surface is freed.
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok && error) *error = SDL_GetError();
    SDL_FreeSurface(s);
    return ok;
  }
  bool IsFullscreen() override {
    // A window that covers the display by hand carries no SDL fullscreen flag, so the flag alone
    // would report it as windowed.
    return _coveringDisplay || (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }
  void SetFullscreen(bool fullscreen) override {
    if (fullscreen == IsFullscreen()) return;
    if (fullscreen) {
      // Must be read before the window changes: afterwards SDL would report the fullscreen
      // geometry, and the windowed one would be lost.
      SDL_GetWindowPosition(_window, &_windowedX, &_windowedY);
      SDL_GetWindowSize(_window, &_windowedW, &_windowedH);
      if (HasWindowManager(_window)) {
        SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
      } else {
        CoverDisplay();
      }
    } else if (_coveringDisplay) {
      // Undoes CoverDisplay from the saved geometry. SDL never entered fullscreen on this route,
      // so asking it to leave would not restore the size.
      _coveringDisplay = false;
      SDL_SetWindowBordered(_window, SDL_TRUE);
      SDL_SetWindowSize(_window, _windowedW, _windowedH);
      SDL_SetWindowPosition(_window, _windowedX, _windowedY);
    } else {
      SDL_SetWindowFullscreen(_window, 0);
    }
  }
  void SetWindowedSize(int width, int height) override {
    // Remembered in fullscreen too, where WindowedSize reports it and the way back from a covered
    // display applies it. The window itself is resized only while windowed, so a covering window
    // keeps covering.
    _windowedW = width;
    _windowedH = height;
    if (!IsFullscreen()) SDL_SetWindowSize(_window, width, height);
  }
  void WindowedSize(int& width, int& height) override {
    if (IsFullscreen()) {
      width = _windowedW;
      height = _windowedH;
    } else {
      // Asked live, since the player can resize the window without the saved fields being updated.
      SDL_GetWindowSize(_window, &width, &height);
    }
  }
  bool visible() override { return !(SDL_GetWindowFlags(_window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)); }
  bool pacedByDisplay() override {
    SDL_RendererInfo info;
    // Without vsync, presenting does not wait for the display, so its refresh rate says nothing
    // about pacing.
    if (SDL_GetRendererInfo(_renderer, &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC)) return false;
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return false;
    // SDL gives the rate as a whole number, so the range admits a 59.94 Hz mode whether it is
    // reported as 59 or 60. A 144 Hz display returns false.
    return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
  }
  bool software() const override { return _software; }

 private:
  // With no window manager a fullscreen request changes SDL's idea of the size but not the window,
  // so the game drew for the display's size into the old window. Moving and resizing the window
  // ourselves works there: nothing stands between the request and the X server.
  void CoverDisplay() {
    int display = SDL_GetWindowDisplayIndex(_window);
    SDL_Rect bounds;
    // Gives up before touching the window or the flag, so IsFullscreen keeps answering false and a
    // later request tries again.
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return;
    _coveringDisplay = true;
    SDL_SetWindowBordered(_window, SDL_FALSE);
    // Display bounds are in desktop coordinates: a second display to the right of a 1920-wide one
    // starts at x 1920, so the position matters as much as the size.
    SDL_SetWindowPosition(_window, bounds.x, bounds.y);
    SDL_SetWindowSize(_window, bounds.w, bounds.h);
  }

  SDL_Window* _window;
  SDL_Renderer* _renderer;
  bool _coveringDisplay = false;
  int _windowedX = 0, _windowedY = 0, _windowedW = 0, _windowedH = 0;
  bool _software;
};

bool NoDisplayDriver(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

SDL_Window* OpenWindow(const std::string& title, int width, int height) {
  return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

}  // namespace

std::unique_ptr<VideoOutput> CreateWindowOutput(const std::string& title, int width, int height, RendererChoice choice,
                                                std::string* error) {
  if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("cannot open a display: ") + SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to a driver that draws nowhere: the game would run unseen.
  // Asked for by name (SDL_VIDEODRIVER), such a driver is the caller's choice and is kept.
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && NoDisplayDriver(driver) && !SDL_getenv("SDL_VIDEODRIVER")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (error) *error = "cannot open a display: no X11 or Wayland display found (DISPLAY and WAYLAND_DISPLAY are unset or unusable)";
    return nullptr;
  }
  // Only "auto" needs to know what the OpenGL driver is; it is asked once, before the window opens.
  RendererDecision decision = ChooseRendererAtStart(choice, GpuDevicePresent(), ProbeGlRenderer);

  SDL_Window* w = OpenWindow(title, width, height);
  if (!w) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* r = nullptr;
  if (!decision.software) {
    r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r) {
      SDL_RendererInfo info;
      SDL_GetRendererInfo(r, &info);
      Log::Info(std::string("renderer: accelerated (") + info.name + "): " + decision.reason);
    } else {
      Log::Warning(std::string("renderer: the accelerated renderer could not start (") + SDL_GetError() +
                   "); drawing with the software renderer");
      // A fresh window: the failed attempt may have turned this one into an OpenGL window.
      SDL_DestroyWindow(w);
      w = OpenWindow(title, width, height);
      if (!w) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
      }
      decision = {true, "fallback"};
    }
  }
  if (decision.software) {
    // The window's own framebuffer, not a texture drawn through OpenGL: with a software OpenGL
    // that texture would cost more than everything else the game draws.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (r && decision.reason != "fallback") Log::Info("renderer: software: " + decision.reason);
  }
  if (!r) {
    if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
    SDL_DestroyWindow(w);
    return nullptr;
  }
  return std::make_unique<WindowOutput>(w, r, decision.software);
}

}  // namespace bb
