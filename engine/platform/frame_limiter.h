#pragma once
// Paces a windowed frame loop at the target rate. Frames are due on a fixed grid of deadlines, so
// a sleep that wakes late does not push every later frame back (no drift); the loop sleeps, it
// never spins. A frame that ends more than a period late (a window drag, a breakpoint) starts a new
// grid from now instead of rushing through the missed deadlines: a stall never makes the game run
// faster afterwards.
//
// With vsync, presenting already waits for the display; the limiter then only measures, unless
// frames keep coming faster than the target (a display that ignores vsync, or a faster one): it
// then sleeps to its deadlines from there on and says so once in the log.
#include "engine/platform/frame_clock.h"

namespace bb {

class FrameLimiter {
 public:
  FrameLimiter(FrameClock& clock, double period, bool vsync = false);

  // Waits for the next frame's deadline and returns the seconds since the previous frame began
  // (the target period for the first frame).
  double WaitForNextFrame();
  // After a stretch without frames (the window was hidden): the next frame counts as one period.
  void Restart();

  // A new target rate (Application::targetFrameRate changed): the next deadline counts from the
  // last frame.
  void SetPeriod(double period);

  bool sleeping() const { return !_vsync; }
  double period() const { return _period; }

 private:
  FrameClock* _clock;
  double _period;
  bool _vsync;
  bool _started = false;
  double _deadline = 0, _last = 0;
  int _fastFrames = 0, _checkedFrames = 0;
};

}  // namespace bb
