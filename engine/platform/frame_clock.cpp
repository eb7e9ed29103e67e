/*
 * Reads the steady clock in seconds and turns an absolute wake time into a relative sleep, behind
 * one shared instance built on first use.
 */
#include "engine/platform/frame_clock.h"

#include <chrono>
#include <thread>

namespace bb {
namespace {

class SteadyFrameClock : public FrameClock {
 public:
  double Now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  void SleepUntil(double seconds) override {
    double wait = seconds - Now();
    // A time already past returns at once.
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
};

}  // namespace

FrameClock& SystemFrameClock() {
  static SteadyFrameClock clock;
  return clock;
}

}  // namespace bb
