/*
 * Each call measures the time since the previous one and, unless vsync paces the loop, first
 * sleeps to the deadline. Restart only clears a flag, so the next call begins a new grid.
 */
#include "engine/platform/frame_limiter.h"

#include "engine/platform/log.h"

namespace bb {
namespace {
constexpr int kVsyncCheckFrames = 30;
}

FrameLimiter::FrameLimiter(FrameClock& clock, double period, bool vsync)
    : _clock(&clock), _period(period > 0 ? period : 1.0 / 60.0), _vsync(vsync) {}

void FrameLimiter::Restart() { _started = false; }

void FrameLimiter::SetPeriod(double period) {
  if (period <= 0 || period == _period) return;
  _period = period;
  _deadline = _last + period;
}

double FrameLimiter::WaitForNextFrame() {
  double now = _clock->Now();
  if (!_started) {
    _started = true;
    _last = now;
    _deadline = now + _period;
    return _period;
  }
  if (_vsync) {
    // Half a period or less between frames, most of the time: presenting does not wait.
    if (now - _last < 0.5 * _period) ++_fastFrames;
    if (++_checkedFrames == kVsyncCheckFrames) {
      // At least 16 fast frames of 30 switch vsync off for good.
      if (_fastFrames > kVsyncCheckFrames / 2) {
        _vsync = false;
        // The deadline stood still under vsync; set to now, this frame does not sleep.
        _deadline = now;
        Log::Info("vsync does not hold the frame rate; pacing frames with the sleep limiter");
      }
      _fastFrames = _checkedFrames = 0;
    }
  }
  if (!_vsync) {
    if (now < _deadline) {
      _clock->SleepUntil(_deadline);
      now = _clock->Now();
    }
    // With a period of 10 and a deadline of 100, waking at 103 makes 110 the next one, waking at
    // 115 makes it 125.
    if (now - _deadline > _period) _deadline = now;  // stalled: a new grid from here
    _deadline += _period;
  }
  double elapsed = now - _last;
  _last = now;
  return elapsed;
}

}  // namespace bb
