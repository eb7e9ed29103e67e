/*
 * Checks SaturatingAdd and SaturatingSub against a table of pairs, where a result beyond the range
 * of int must stop at the nearer limit instead of wrapping round.
 */
#include "game/core/saturating.h"

#include <gtest/gtest.h>

#include <limits>

namespace bb::test {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(Saturating, SumsAndDifferencesStopAtTheLimits) {
  struct Case {
    int a, b, sum, diff;
  };
  // In {0, kMin} the difference would be kMax + 1, which int cannot hold, so kMax is expected.
  const Case cases[] = {{1, 1, 2, 0},           {kMax, 1, kMax, kMax - 1}, {kMax, 250, kMax, kMax - 250},
                        {kMin, -1, kMin, kMin + 1}, {kMin, 100, kMin + 100, kMin}, {0, kMin, kMin, kMax},
                        {-5, 3, -2, -8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(SaturatingSub(c.a, c.b), c.diff);
  }
}

}  // namespace
}  // namespace bb::test
