#pragma once
// How long each frame of the loop lasts, in unscaled seconds. A replay (or a script with dt lines)
// gives its recorded durations; otherwise a measured run (a window, paced by its limiter) gets its
// measured times snapped to whole periods; a headless run gets exactly 1/60 s. A measured run still
// waits for its frames while it follows a recording, so a replay in a window plays at its pace.
#include <functional>

#include "engine/core/frame_snap.h"
#include "engine/input/input_script.h"

namespace bb {

class FrameTiming {
 public:
  // `measure` waits for the next frame and returns the seconds since the previous one; empty for a
  // headless run. `durations` is the script whose durations win, or null.
  FrameTiming(std::function<double()> measure, const InputScript* durations, double period = 1.0 / 60.0);

  double Next(int frame);
  // The measured frames' target period (Application::targetFrameRate); headless frames stay 1/60 s.
  void SetPeriod(double period);
  double period() const { return _period; }
  // After a stretch without frames (a hidden window): no carried remainder.
  void Restart() { _snap.Reset(); }

 private:
  std::function<double()> _measure;
  const InputScript* _durations;
  double _period;
  FrameSnap _snap;
};

}  // namespace bb
