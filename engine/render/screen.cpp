/*
 * Keeps the logical view size and the window size as file-level state and derives the letterbox
 * from them on each request. Nothing is cached, so a changed size takes effect at the next call,
 * and both point conversions use that same box.
 */
#include "engine/render/screen.h"

#include <algorithm>
#include <cmath>

namespace bb {
namespace {
int g_viewWidth = Screen::kViewWidth, g_viewHeight = Screen::kViewHeight;
int g_windowWidth = 1280, g_windowHeight = 720;
}  // namespace

Letterbox ComputeLetterbox(int windowWidth, int windowHeight, int viewWidth, int viewHeight) {
  Letterbox box;
  // The default box has no area but a scale of 1, so the conversions can still divide by it.
  if (windowWidth <= 0 || windowHeight <= 0 || viewWidth <= 0 || viewHeight <= 0) return box;
  // Integer division: a 1000 x 600 window over 320 x 180 gives 3, so a 960 x 540 box at (20, 30).
  // A window smaller than the view gives 0.
  int whole = std::min(windowWidth / viewWidth, windowHeight / viewHeight);
  if (whole >= 1) {
    box.scale = static_cast<float>(whole);
    box.width = viewWidth * whole;
    box.height = viewHeight * whole;
  } else {
    // Smaller than the view itself: a fractional fit beats cropping.
    box.scale = std::min(float(windowWidth) / float(viewWidth), float(windowHeight) / float(viewHeight));
    // Rounding could reach 0 in a tiny window, so at least one pixel is kept.
    box.width = std::max(1, static_cast<int>(std::lround(float(viewWidth) * box.scale)));
    box.height = std::max(1, static_cast<int>(std::lround(float(viewHeight) * box.scale)));
  }
  box.x = (windowWidth - box.width) / 2;
  box.y = (windowHeight - box.height) / 2;
  return box;
}

int Screen::width() { return g_viewWidth; }
int Screen::height() { return g_viewHeight; }
void Screen::SetLogicalSize(int width, int height) {
  g_viewWidth = std::max(1, width);
  g_viewHeight = std::max(1, height);
}
void Screen::ResetLogicalSize() {
  g_viewWidth = kViewWidth;
  g_viewHeight = kViewHeight;
}
int Screen::windowWidth() { return g_windowWidth; }
int Screen::windowHeight() { return g_windowHeight; }
void Screen::SetWindowSize(int width, int height) {
  // An empty size is ignored and the last usable one stays.
  if (width > 0 && height > 0) {
    g_windowWidth = width;
    g_windowHeight = height;
  }
}
Letterbox Screen::letterbox() { return ComputeLetterbox(g_windowWidth, g_windowHeight, g_viewWidth, g_viewHeight); }

Vector2 Screen::WindowToView(Vector2 p) {
  Letterbox b = letterbox();
  float x = (p.x - float(b.x)) / b.scale;
  float yDown = (p.y - float(b.y)) / b.scale;
  // Flips y: in a 1280 x 720 window at scale 4, the point (640, 180) is 45 down from the top and
  // becomes (160, 135).
  return {x, float(g_viewHeight) - yDown};
}

Vector2 Screen::ViewToWindow(Vector2 v) {
  Letterbox b = letterbox();
  return {float(b.x) + v.x * b.scale, float(b.y) + (float(g_viewHeight) - v.y) * b.scale};
}

}  // namespace bb
