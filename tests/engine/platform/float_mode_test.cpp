#include "engine/platform/float_mode.h"

#include <gtest/gtest.h>

#include <limits>

namespace bb {
namespace {

// Through a volatile so the compiler cannot fold the arithmetic away at build time.
float Halve(float x) {
  volatile float v = x;
  return v * 0.5f;
}

TEST(FlushDenormals, TinyResultsBecomeZeroWhileInForceAndComeBackAfter) {
  const float smallest = std::numeric_limits<float>::min();  // the smallest normal float
  EXPECT_GT(Halve(smallest), 0.0f) << "without the mode, halving gives a denormal";
  {
    FlushDenormals flush;
#if defined(__SSE2__) || defined(__aarch64__)
    EXPECT_EQ(Halve(smallest), 0.0f);
    EXPECT_EQ(Halve(1e-30f), 5e-31f) << "normal numbers are untouched";
#endif
  }
  EXPECT_GT(Halve(smallest), 0.0f) << "the thread's previous mode is restored";
}

}  // namespace
}  // namespace bb
