#pragma once
// Where frames are drawn: a window on screen, or an offscreen surface for headless screenshots.
// Both offer an SDL renderer, so drawing code is the same for either.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/backends/renderer_choice.h"

struct SDL_Renderer;
struct SDL_Window;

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
  // The window shown, if any.
  virtual SDL_Window* window() { return nullptr; }

  // An output that enlarges the view's picture itself (the software window) answers true with the
  // picture's size: the renderer then draws that picture, not the window, and Place says where
  // Present() puts it. Others answer false and the caller scales the picture into the renderer.
  virtual bool PictureSize(int& /*width*/, int& /*height*/) { return false; }
  // The picture's place in the output (its top-left corner and its scale) and the colour of the
  // bars around it (0xRRGGBB).
  virtual void Place(int /*x*/, int /*y*/, float /*scale*/, uint32_t /*barRgb*/) {}
  // What the output shows was lost (a window uncovered): the next Present shows the picture even
  // if it has not changed.
  virtual void Invalidate() {}
  // Presents that showed nothing new and were left out.
  virtual int64_t presentsLeftOut() const { return 0; }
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
// with a log line); with vsync where the renderer offers it. Drawn by the software renderer, the
// view is a picture of `picture` size that the window enlarges (see PictureSize). Null with
// `error` set when no display can be opened.
struct PictureExtent {
  int width = 0, height = 0;
};
std::unique_ptr<VideoOutput> CreateWindowOutput(const std::string& title, int width, int height, RendererChoice choice,
                                                PictureExtent picture, std::string* error);
// A software-rendered surface of the given size; needs no display.
std::unique_ptr<VideoOutput> CreateOffscreenOutput(int width, int height, std::string* error);

}  // namespace bb
