#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/backends/sdl/gl_probe.h"
#include "engine/backends/png_file.h"
#include "engine/backends/video_output.h"
#include "engine/backends/sdl/window_manager_probe.h"
#include "engine/platform/log.h"

namespace bb {
namespace {

// Drawn either by an accelerated renderer on the window, or (software) into a picture of the
// view's size that Present() enlarges into the window's own framebuffer. There, scaling through
// SDL's renderer cost more than everything the game draws; a whole-number enlargement is a copy.
class WindowOutput : public VideoOutput {
 public:
  // `picture` null: `r` draws the window. Otherwise `r` draws `picture`.
  WindowOutput(SDL_Window* w, SDL_Renderer* r, SDL_Surface* picture) : _window(w), _renderer(r), _picture(picture) {
    SDL_GetWindowPosition(_window, &_windowedX, &_windowedY);
    SDL_GetWindowSize(_window, &_windowedW, &_windowedH);
    if (_picture) _shown.resize(static_cast<size_t>(_picture->pitch) * static_cast<size_t>(_picture->h));
  }
  ~WindowOutput() override {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_picture) SDL_FreeSurface(_picture);
    if (_window) SDL_DestroyWindow(_window);
  }
  SDL_Renderer* renderer() override { return _renderer; }
  SDL_Window* window() override { return _window; }
  void OutputSize(int& width, int& height) override {
    if (!_picture) {
      SDL_GetRendererOutputSize(_renderer, &width, &height);
      return;
    }
    SDL_Surface* out = SDL_GetWindowSurface(_window);
    width = out ? out->w : 0;
    height = out ? out->h : 0;
  }
  void PointerSpaceSize(int& width, int& height) override { SDL_GetWindowSize(_window, &width, &height); }
  bool PictureSize(int& width, int& height) override {
    if (!_picture) return false;
    width = _picture->w;
    height = _picture->h;
    return true;
  }
  void Place(int x, int y, float scale, uint32_t barRgb) override { _place = {x, y, scale, barRgb}; }
  void Invalidate() override { _stale = true; }
  int64_t presentsLeftOut() const override { return _leftOut; }
  void Present() override {
    if (!_picture) {
      SDL_RenderPresent(_renderer);
      return;
    }
    SDL_RenderFlush(_renderer);
    SDL_Surface* out = SDL_GetWindowSurface(_window);
    if (!out) return;
    const bool samePlace = !_stale && out == _shownOn && out->w == _shownW && out->h == _shownH && _place == _shownPlace;
    const auto* pixels = static_cast<const unsigned char*>(_picture->pixels);
    if (samePlace && std::memcmp(pixels, _shown.data(), _shown.size()) == 0) {
      ++_leftOut;  // the window already shows it
      return;
    }
    // The bars only when the window or the picture's place changed: they stay as they were drawn.
    if (!samePlace) FillBars(out);
    Enlarge(out);
    std::memcpy(_shown.data(), pixels, _shown.size());
    SDL_UpdateWindowSurface(_window);
    _shownOn = out;
    _shownW = out->w;
    _shownH = out->h;
    _shownPlace = _place;
    _stale = false;
  }
  bool SavePng(const std::string& path, std::string* error) override {
    int w = 0, h = 0;
    OutputSize(w, h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
      if (error) *error = SDL_GetError();
      return false;
    }
    bool ok;
    if (_picture) {
      SDL_Surface* out = SDL_GetWindowSurface(_window);  // what the last present showed
      ok = out && SDL_BlitSurface(out, nullptr, s, nullptr) == 0 && SavePngFile(s, path, error);
    } else {
      ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
           SavePngFile(s, path, error);
    }
    if (!ok && error && error->empty()) *error = SDL_GetError();
    SDL_FreeSurface(s);
    return ok;
  }
  bool IsFullscreen() override {
    return _coveringDisplay || (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }
  void SetFullscreen(bool fullscreen) override {
    if (fullscreen == IsFullscreen()) return;
    if (fullscreen) {
      SDL_GetWindowPosition(_window, &_windowedX, &_windowedY);
      SDL_GetWindowSize(_window, &_windowedW, &_windowedH);
      if (HasWindowManager(_window)) {
        SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
      } else {
        CoverDisplay();
      }
    } else if (_coveringDisplay) {
      _coveringDisplay = false;
      SDL_SetWindowBordered(_window, SDL_TRUE);
      SDL_SetWindowSize(_window, _windowedW, _windowedH);
      SDL_SetWindowPosition(_window, _windowedX, _windowedY);
    } else {
      SDL_SetWindowFullscreen(_window, 0);
    }
  }
  void SetWindowedSize(int width, int height) override {
    _windowedW = width;
    _windowedH = height;
    if (!IsFullscreen()) SDL_SetWindowSize(_window, width, height);
  }
  void WindowedSize(int& width, int& height) override {
    if (IsFullscreen()) {
      width = _windowedW;
      height = _windowedH;
    } else {
      SDL_GetWindowSize(_window, &width, &height);
    }
  }
  bool visible() override { return !(SDL_GetWindowFlags(_window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)); }
  bool pacedByDisplay() override {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC)) return false;
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return false;
    return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
  }
  bool software() const override { return _picture != nullptr; }

 private:
  struct Placement {
    int x = 0, y = 0;
    float scale = 0;
    uint32_t bar = 0;
    bool operator==(const Placement&) const = default;
  };

  SDL_Rect PlacedRect() const {
    return {_place.x, _place.y, static_cast<int>(static_cast<float>(_picture->w) * _place.scale),
            static_cast<int>(static_cast<float>(_picture->h) * _place.scale)};
  }

  // What lies outside the picture's place, in the bars' colour.
  void FillBars(SDL_Surface* out) {
    const SDL_Rect p = PlacedRect();
    const Uint32 bar = SDL_MapRGB(out->format, Uint8(_place.bar >> 16), Uint8(_place.bar >> 8), Uint8(_place.bar));
    const int right = p.x + p.w, bottom = p.y + p.h;
    const SDL_Rect bars[4] = {{0, 0, out->w, p.y},
                              {0, bottom, out->w, out->h - bottom},
                              {0, p.y, p.x, p.h},
                              {right, p.y, out->w - right, p.h}};
    for (const SDL_Rect& r : bars)
      if (r.w > 0 && r.h > 0) SDL_FillRect(out, &r, bar);
  }

  // Each picture pixel k x k times into the window: along a row, then the row copied k-1 times.
  void Enlarge(SDL_Surface* out) {
    SDL_Rect dst = PlacedRect();
    const int k = static_cast<int>(_place.scale);
    const bool copies = static_cast<float>(k) == _place.scale && k >= 1 && dst.x >= 0 && dst.y >= 0 &&
                        dst.x + dst.w <= out->w && dst.y + dst.h <= out->h &&
                        out->format->format == _picture->format->format && out->format->BytesPerPixel == 4;
    if (!copies) {  // a window smaller than the view, or of another pixel format
      SDL_BlitScaled(_picture, nullptr, out, &dst);
      return;
    }
    if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return;
    const size_t rowBytes = static_cast<size_t>(dst.w) * 4;
    for (int y = 0; y < _picture->h; ++y) {
      const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(_picture->pixels) +
                                                         static_cast<ptrdiff_t>(y) * _picture->pitch);
      Uint8* first = static_cast<Uint8*>(out->pixels) + static_cast<ptrdiff_t>(dst.y + y * k) * out->pitch +
                     static_cast<ptrdiff_t>(dst.x) * 4;
      auto* to = reinterpret_cast<Uint32*>(first);
      for (int x = 0; x < _picture->w; ++x) {
        const Uint32 v = from[x];
        for (int i = 0; i < k; ++i) *to++ = v;
      }
      for (int r = 1; r < k; ++r) std::memcpy(first + static_cast<ptrdiff_t>(r) * out->pitch, first, rowBytes);
    }
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  }

  // With no window manager a fullscreen request changes SDL's idea of the size but not the window,
  // so the game drew for the display's size into the old window. Moving and resizing the window
  // ourselves works there: nothing stands between the request and the X server.
  void CoverDisplay() {
    int display = SDL_GetWindowDisplayIndex(_window);
    SDL_Rect bounds;
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return;
    _coveringDisplay = true;
    SDL_SetWindowBordered(_window, SDL_FALSE);
    SDL_SetWindowPosition(_window, bounds.x, bounds.y);
    SDL_SetWindowSize(_window, bounds.w, bounds.h);
  }

  SDL_Window* _window;
  SDL_Renderer* _renderer;
  bool _coveringDisplay = false;
  int _windowedX = 0, _windowedY = 0, _windowedW = 0, _windowedH = 0;
  SDL_Surface* _picture;
  Placement _place;
  // What the window shows now: the picture, where, on which surface; stale once uncovered.
  std::vector<unsigned char> _shown;
  const SDL_Surface* _shownOn = nullptr;
  int _shownW = 0, _shownH = 0;
  Placement _shownPlace;
  bool _stale = true;
  int64_t _leftOut = 0;
};

bool NoDisplayDriver(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

SDL_Window* OpenWindow(const std::string& title, int width, int height) {
  return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

}  // namespace

std::unique_ptr<VideoOutput> CreateWindowOutput(const std::string& title, int width, int height, RendererChoice choice,
                                                PictureExtent view, std::string* error) {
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
  SDL_Surface* picture = nullptr;
  if (decision.software) {
    // The window's own framebuffer, not a texture drawn through OpenGL: with a software OpenGL
    // that texture would cost more than everything else the game draws. The picture has the
    // framebuffer's pixel format, so enlarging it is copying words.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* framebuffer = SDL_GetWindowSurface(w);
    picture = framebuffer ? SDL_CreateRGBSurfaceWithFormat(0, view.width, view.height, 32,
                                                           framebuffer->format->format)
                          : nullptr;
    if (picture && picture->format->BytesPerPixel != 4) {  // a 16- or 24-bit display
      SDL_FreeSurface(picture);
      picture = SDL_CreateRGBSurfaceWithFormat(0, view.width, view.height, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    r = picture ? SDL_CreateSoftwareRenderer(picture) : nullptr;
    if (r && decision.reason != "fallback") Log::Info("renderer: software: " + decision.reason);
  }
  if (!r) {
    if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
    if (picture) SDL_FreeSurface(picture);
    SDL_DestroyWindow(w);
    return nullptr;
  }
  return std::make_unique<WindowOutput>(w, r, picture);
}

}  // namespace bb
