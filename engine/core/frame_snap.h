#pragma once
// Turns measured frame times into the durations the game runs with. A frame that lasted close to
// a whole number of target periods counts as exactly that many periods; the few microseconds of
// difference are carried to the next frame, so game time keeps up with the wall clock. A windowed
// run at a steady rate therefore steps exactly like a headless one, and a recording of it needs a
// duration line only when a frame really was late.
namespace bb {

class FrameSnap {
 public:
  explicit FrameSnap(double period, double tolerance = 0.1) : _period(period), _tolerance(tolerance * period) {}
  double operator()(double measured);
  void Reset() { _carry = 0; }

 private:
  double _period, _tolerance;
  double _carry = 0;
};

}  // namespace bb
