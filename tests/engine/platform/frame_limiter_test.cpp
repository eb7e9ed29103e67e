/*
 * Checks the frame limiter's pacing against a simulated clock, so that ten seconds of frames run
 * at once and give the same result each time. A test adds the frame's work to the clock, then
 * calls WaitForNextFrame, which reads the clock and may sleep on it. The tests cover drift,
 * recovery from long and short delays, and the change from vsync to sleeping.
 */
#include "engine/platform/frame_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/platform/log.h"

namespace bb {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

// Time moves only when the loop works or sleeps; sleeps wake up to `lateness` after their
// deadline, as a loaded system's do.
class FakeClock : public FrameClock {
 public:
  double Now() override {
    ++reads;
    return t;
  }
  // A deadline already past moves no time, but the call still counts as a sleep.
  void SleepUntil(double until) override {
    ++sleeps;
    if (until > t) t = until + Lateness();
  }
  void Work(double seconds) { t += seconds; }
  // A linear congruential generator that relies on unsigned wrap-around. The top 24 bits divided
  // by 2^24 give a fraction from 0 up to but not including 1, so runs repeat exactly.
  double Lateness() {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return maxLateness * double(seed >> 40) / double(1ull << 24);
  }

  double t = 1000.0;
  double maxLateness = 0.002;
  uint64_t seed = 1;
  int reads = 0, sleeps = 0;
};

// Ten seconds of frames whose own work varies from nothing to most of a period.
TEST(FrameLimiter, TheMeanPeriodOverTenSecondsIsTheTarget) {
  FakeClock clock;
  FrameLimiter limiter(clock, kPeriod);
  limiter.WaitForNextFrame();
  double start = clock.t;
  const int kFrames = 600;
  for (int i = 0; i < kFrames; ++i) {
    // The work cycles through 0, 3, 6, 9 and 12 ms. Even with a wake-up 2 ms late, that fits in a
    // period of about 16.7 ms.
    clock.Work(0.012 * double(i % 5) / 4);
    limiter.WaitForNextFrame();
  }
  double mean = (clock.t - start) / kFrames;
  // Lateness averages about 1 ms. Added to each frame it would lengthen the mean by some 6
  // percent, well outside the 1 percent allowed here.
  EXPECT_NEAR(mean, kPeriod, 0.01 * kPeriod) << "late wake-ups must not add up";
  EXPECT_LE(clock.sleeps, kFrames) << "one sleep a frame: no spinning";
  EXPECT_LE(clock.reads, 2 * kFrames + 1);
}

TEST(FrameLimiter, AStallIsNotMadeUpByFasterFramesAfterwards) {
  FakeClock clock;
  clock.maxLateness = 0;
  FrameLimiter limiter(clock, kPeriod);
  for (int i = 0; i < 10; ++i) limiter.WaitForNextFrame();
  clock.Work(0.5);  // the window was dragged
  EXPECT_NEAR(limiter.WaitForNextFrame(), 0.5, 1e-9) << "the stalled frame reports its length";
  // Half a second is 30 periods, so a limiter that tried to catch up would rush through these
  // frames.
  for (int i = 0; i < 30; ++i) {
    double before = clock.t;
    double measured = limiter.WaitForNextFrame();
    EXPECT_NEAR(clock.t - before, kPeriod, 1e-9) << "frame " << i << " after the stall";
    EXPECT_NEAR(measured, kPeriod, 1e-9);
  }
}

TEST(FrameLimiter, AFrameLessThanAPeriodLateKeepsTheGrid) {
  FakeClock clock;
  clock.maxLateness = 0;
  FrameLimiter limiter(clock, kPeriod);
  limiter.WaitForNextFrame();
  double start = clock.t;
  // This is one and a half periods. The slow frame ends at 1.5, the next wait ends at 2 and is
  // only half a period long, and the ninth ends at 10.
  clock.Work(0.025);  // one slow frame
  limiter.WaitForNextFrame();
  for (int i = 0; i < 9; ++i) limiter.WaitForNextFrame();
  EXPECT_NEAR(clock.t - start, 10 * kPeriod, 1e-9) << "the next deadline is kept: ten frames still end on the grid";
}

TEST(FrameLimiter, VsyncThatDoesNotWaitFallsBackToSleeping) {
  Log::SetQuiet(true);
  Log::BeginCapture();
  FakeClock clock;
  FrameLimiter limiter(clock, kPeriod, /*vsync=*/true);
  EXPECT_FALSE(limiter.sleeping());
  for (int i = 0; i < 60; ++i) {
    clock.Work(0.001);  // presenting returned at once
    limiter.WaitForNextFrame();
  }
  EXPECT_TRUE(limiter.sleeping());
  EXPECT_TRUE(Log::Captured("vsync does not hold the frame rate"));
  Log::EndCapture();
  Log::SetQuiet(false);

  // The opposite case: work that fills the period looks like a display that does hold the rate, so
  // the limiter must never sleep.
  FakeClock steady;
  FrameLimiter held(steady, kPeriod, true);
  for (int i = 0; i < 120; ++i) {
    steady.Work(kPeriod);  // presenting waited for the display
    held.WaitForNextFrame();
  }
  EXPECT_FALSE(held.sleeping());
  EXPECT_EQ(steady.sleeps, 0);
}

}  // namespace
}  // namespace bb
