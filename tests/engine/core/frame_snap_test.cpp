#include "engine/core/frame_snap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bb {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

TEST(FrameSnap, FramesNearAWholeNumberOfPeriodsCountAsExactlyThat) {
  struct Case {
    double measured, expected;
  } cases[] = {
      {kPeriod, kPeriod},          {0.0170, kPeriod},           {0.0160, kPeriod},
      {2 * kPeriod + 0.001, 2 * kPeriod}, {0.25, 15 * kPeriod}, {0.0250, 0.0250},  // between one and two
      {0.0050, 0.0050},  // a short frame is left as it is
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
  EXPECT_LT(std::fabs(game - wall), 0.1 * kPeriod + 1e-9) << "the snapped part is carried, not lost";
}

}  // namespace
}  // namespace bb
