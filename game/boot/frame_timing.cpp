/*
 * Starts from the fixed period and lets a measured time, then a scripted duration, replace it.
 */
#include "game/boot/frame_timing.h"

#include <utility>

namespace bb {

FrameTiming::FrameTiming(std::function<double()> measure, const InputScript* durations, double period)
    : _measure(std::move(measure)), _durations(durations), _period(period), _snap(period) {}

void FrameTiming::SetPeriod(double period) {
  // An unchanged period returns early, which keeps the remainder the snap carries between frames.
  if (period <= 0 || period == _period || !_measure) return;
  _period = period;
  _snap = FrameSnap(period);
}

double FrameTiming::Next(int frame) {
  double dt = _period;
  if (_measure) dt = _snap(_measure());
  if (_durations) dt = _durations->FrameDuration(frame);
  return dt;
}

}  // namespace bb
