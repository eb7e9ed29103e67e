#include "engine/core/frame_snap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace bb {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

TEST(FrameSnap, FramesNearAWholeNumberOfPeriodsCountAsExactlyThat) {
  struct Case {
    double measured, expected;
  } cases[] = {
      {kPeriod, kPeriod},          {0.0170, kPeriod},           {0.0160, kPeriod},
      {2 * kPeriod + 0.001, 2 * kPeriod}, {0.25, 15 * kPeriod}, {0.0240, kPeriod}, {0.0260, kPeriod}, {0.0300, 2 * kPeriod},
      {0.0050, 0.0050},  // a frame under half a period is left as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.measured);
    FrameSnap snap(kPeriod);
    EXPECT_DOUBLE_EQ(snap(c.measured), c.expected);
  }
}

TEST(FrameSnap, GameTimeKeepsUpWithTheWallClock) {
  FrameSnap snap(kPeriod);
  double wall = 0, game = 0;
  for (int i = 0; i < 6000; ++i) {
    double measured = kPeriod + ((i % 7) - 3) * 0.0004 + 0.0001;  // jitter with a slow bias
    wall += measured;
    game += snap(measured);
  }
  EXPECT_LT(std::fabs(game - wall), kPeriod) << "the snapped part is carried, not lost";
}

// A loaded machine: the limiter's sleep wakes 3 ms late, and the next frame is due that much sooner.
TEST(FrameSnap, ALateWakeUpAndTheShortFrameAfterItAreBothWholeFrames) {
  FrameSnap snap(kPeriod);
  EXPECT_EQ(snap(kPeriod + 0.0032), kPeriod);
  EXPECT_EQ(snap(kPeriod - 0.0032), kPeriod);
  EXPECT_EQ(snap(kPeriod), kPeriod);
  EXPECT_EQ(snap(kPeriod + 0.0100), kPeriod) << "the 10 ms owed are carried";
  EXPECT_EQ(snap(kPeriod), kPeriod);
  EXPECT_EQ(snap(kPeriod + 0.0030), 2 * kPeriod) << "until they make up (nearly) a whole frame";
}

// However the measured times fall, no frame gets a negative duration and none is lost overall.
TEST(FrameSnap, NoFrameIsNegativeAndNoTimeIsLost) {
  FrameSnap snap(kPeriod);
  uint32_t seed = 3;
  double wall = 0, game = 0;
  for (int i = 0; i < 10000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    double measured = 0.05 * double(seed >> 8) / double(1u << 24);  // 0 to 3 periods
    double given = snap(measured);
    ASSERT_GE(given, 0.0) << "frame " << i;
    wall += measured;
    game += given;
  }
  EXPECT_LT(std::fabs(game - wall), kPeriod);
}

}  // namespace
}  // namespace bb
