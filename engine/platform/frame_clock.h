#pragma once
// The clock the frame loop paces itself by: a steady time and a sleep. Tests give a fake one.
namespace bb {

class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual double Now() = 0;                     // seconds on a steady clock
  virtual void SleepUntil(double seconds) = 0;  // may wake a little late, never spins
};

// The process's steady clock; sleeps with the system's timer (sub-millisecond on Linux).
FrameClock& SystemFrameClock();

}  // namespace bb
