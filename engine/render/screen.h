#pragma once
// The fixed logical view and where it sits in the window. Everything that reads the view's size
// (camera geometry, UI layout, backdrop scaling) reads it here, so it is the same in every window
// and in headless runs; only the letterbox around it depends on the window.
#include "engine/core/math.h"

namespace bb {

// Where the logical view lands in the window: the largest integer scale that fits, centred (a
// fractional fit when even 1x does not fit).
struct Letterbox {
  int x = 0, y = 0, width = 0, height = 0;  // window pixels, origin top-left
  float scale = 1;
};
Letterbox ComputeLetterbox(int windowWidth, int windowHeight, int viewWidth, int viewHeight);

class Screen {
 public:
  static constexpr int kViewWidth = 320;
  static constexpr int kViewHeight = 180;
  static constexpr float kPixelsPerUnit = 16;

  // Logical view size in pixels (320 x 180).
  static int width();
  static int height();
  // Tests may try other view shapes; the game never changes it.
  static void SetLogicalSize(int width, int height);
  static void ResetLogicalSize();

  // The output's size in real pixels (1280 x 720 until a window or offscreen output reports).
  static int windowWidth();
  static int windowHeight();
  static void SetWindowSize(int width, int height);
  static Letterbox letterbox();

  // Window pixels (origin top-left, y down) to logical view pixels (origin bottom-left, y up).
  // Points on the black bars map outside 0..width / 0..height.
  static Vector2 WindowToView(Vector2 windowPixel);
  static Vector2 ViewToWindow(Vector2 viewPixel);
};

}  // namespace bb
