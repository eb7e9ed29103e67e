// The packed boxes a body's rays look through pick exactly the boxes b2TestOverlap would, in list
// order, whether they fall in a group of four or in the few left over.
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics2d/packed_boxes.h"

namespace bb::physics {
namespace {

b2AABB Box(float x0, float y0, float x1, float y1) {
  b2AABB b;
  b.lowerBound.Set(x0, y0);
  b.upperBound.Set(x1, y1);
  return b;
}

std::vector<uint32_t> Expected(const std::vector<b2AABB>& boxes, const b2AABB& query) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < boxes.size(); ++i)
    if (b2TestOverlap(boxes[i], query)) out.push_back(static_cast<uint32_t>(i));
  return out;
}

std::vector<uint32_t> Picked(const std::vector<b2AABB>& boxes, const b2AABB& query) {
  PackedBoxes packed;
  for (const b2AABB& b : boxes) packed.Add(b);
  std::vector<uint32_t> out(boxes.size());
  out.resize(packed.Touching(query, out.data()));
  return out;
}

struct EdgeCase {
  const char* name;
  b2AABB stored;
  bool touches;
};

// The query is the unit square; each case is one stored box, placed at every position of a list
// of nine (a group of four, another, and one left over) among boxes far away.
TEST(PackedBoxes, PicksWhatTheBoxTestPicks) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const EdgeCase cases[] = {
      {"inside", Box(0.2f, 0.2f, 0.8f, 0.8f), true},
      {"around", Box(-1, -1, 2, 2), true},
      {"sharing the right edge", Box(1, 0, 2, 1), true},
      {"sharing a corner", Box(1, 1, 2, 2), true},
      {"just right of it", Box(std::nextafter(1.f, 2.f), 0, 2, 1), false},
      {"just below it", Box(0, -1, 1, std::nextafter(0.f, -1.f)), false},
      {"a point on the top edge", Box(0.5f, 1, 0.5f, 1), true},
      {"far left", Box(-5, 0, -4, 1), false},
      {"unbounded", Box(-inf, -inf, inf, inf), true},
      {"not a number", Box(nan, nan, nan, nan), true},
      {"not a number on one side", Box(nan, 0, 2, 0.5f), true},
  };
  const b2AABB query = Box(0, 0, 1, 1);
  for (const EdgeCase& c : cases)
    for (size_t at = 0; at < 9; ++at) {
      std::vector<b2AABB> boxes(9, Box(50, 50, 51, 51));
      boxes[at] = c.stored;
      const std::vector<uint32_t> expected = Expected(boxes, query);
      ASSERT_EQ(expected.size(), c.touches ? 1u : 0u) << c.name;
      EXPECT_EQ(Picked(boxes, query), expected) << c.name << " at " << at;
    }
}

TEST(PackedBoxes, PicksInListOrderFromRandomBoxes) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> at(-3, 3), size(0, 2);
  for (size_t n = 0; n < 40; ++n)
    for (int round = 0; round < 20; ++round) {
      std::vector<b2AABB> boxes;
      for (size_t i = 0; i < n; ++i) {
        const float x = at(random), y = at(random);
        boxes.push_back(Box(x, y, x + size(random), y + size(random)));
      }
      const float x = at(random), y = at(random);
      const b2AABB query = Box(x, y, x + size(random), y + size(random));
      EXPECT_EQ(Picked(boxes, query), Expected(boxes, query)) << n << " boxes";
    }
}

}  // namespace
}  // namespace bb::physics
