#pragma once
// Where frames are drawn: a window on screen, or an offscreen surface for headless screenshots.
// Both offer an SDL renderer, so drawing code is the same for either.
#include <memory>
#include <string>

#include "engine/backends/renderer_choice.h"

struct SDL_Renderer;

namespace bb {

class VideoOutput {
 public:
  virtual ~VideoOutput() = default;
  virtual SDL_Renderer* renderer() = 0;
  virtual void OutputSize(int& width, int& height) = 0;
  // The size that pointer events are reported in (window points; differs from the output's
  // pixels on high-density displays).
  virtual void PointerSpaceSize(int& width, int& height) { OutputSize(width, height); }
  virtual void Present() = 0;
  // Writes what the last frame showed as a PNG.
  virtual bool SavePng(const std::string& path, std::string* error) = 0;
  // Fullscreen covers the display the window is on. Afterwards OutputSize() is the size the window
  // really has, also where no window manager carries out the request.
  virtual void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
  virtual void SetFullscreen(bool /*fullscreen*/) {}
  virtual bool IsFullscreen() { return false; }
  // The window's size in points while windowed (what the settings remember); 0 x 0 offscreen.
  virtual void WindowedSize(int& width, int& height) { width = height = 0; }
  // The size to have while windowed: now when windowed, on leaving fullscreen otherwise.
  virtual void SetWindowedSize(int /*width*/, int /*height*/) {}
  // False while the window is minimised or hidden: nothing it would show can be seen.
  virtual bool visible() { return true; }
  // True when presenting waits for the display, at about the game's 60 frames a second.
  virtual bool pacedByDisplay() { return false; }
  virtual bool software() const { return true; }
};

// A resizable window, drawn by the renderer `choice` leads to (see renderer_choice.h; the choice and
// its reason are logged; an accelerated renderer that fails to start falls back to the software one,
// with a log line); with vsync where the renderer offers it. Null with `error` set when no display
// can be opened.
std::unique_ptr<VideoOutput> CreateWindowOutput(const std::string& title, int width, int height, RendererChoice choice,
                                                std::string* error);
// A software-rendered surface of the given size; needs no display.
std::unique_ptr<VideoOutput> CreateOffscreenOutput(int width, int height, std::string* error);

}  // namespace bb
