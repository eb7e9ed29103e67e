#pragma once
// Turns measured frame times into the durations the game runs with: a whole number of target
// periods (a sleep that woke a little late, the short frame after it, a frame that missed its
// deadline all count as one or more whole frames). What is left over is carried to the next frame,
// so game time keeps up with the wall clock, less than a period apart. Only frames shorter than
// three quarters of a period (a display faster than the target) keep their measured length. A windowed
// run at a steady rate therefore steps exactly like a headless one, and a recording of it needs a
// duration line only when a frame really was late.
namespace bb {

class FrameSnap {
 public:
  explicit FrameSnap(double period) : _period(period) {}
  // The duration the frame gets (never negative) for the seconds it was measured to last.
  double operator()(double measured);
  void Reset() { _carry = 0; }

 private:
  static constexpr double _roundUp = 0.25;  // of a period
  double _period;
  double _carry = 0;
};

}  // namespace bb
