/*
 * Checks that ZebDebug::RayCast returns the physics hit, and records a debug line only when its
 * last argument is true.
 */
#include "engine/core/game_object.h"
#include "game/core/zeb_debug.h"
#include "tests/engine/physics2d/physics_fixture.h"

namespace bb::test {
namespace {

class ZebDebugTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    ground = Box("ground", {0, -1, 0}, {4, 1}, 8);
    DebugLines::enabled = true;
  }
  BoxCollider2D* ground = nullptr;
};

TEST_F(ZebDebugTest, CastsTheRayAndDrawsItWhenAsked) {
  // The box is centred at y -1 and 1 high, so its top is at -0.5 and the hit is 0.5 away. The mask
  // 1u << 8 selects the box's layer 8. The line is drawn over the full length of 2, not just to
  // the hit.
  RaycastHit2D hit = ZebDebug::RayCast({0, 0}, {0, -1}, 2, 1u << 8, Color::blue(), true);
  EXPECT_EQ(hit.collider, ground);
  EXPECT_NEAR(hit.distance, 0.5f, 1e-5f);
  ASSERT_EQ(DebugLines::lines().size(), 1u);
  const DebugLine& line = DebugLines::lines()[0];
  EXPECT_EQ(line.start, Vector3(0, 0, 0));
  EXPECT_EQ(line.end, Vector3(0, -2, 0));
  EXPECT_EQ(line.color, Color::blue());
}

TEST_F(ZebDebugTest, DrawsNothingUnlessAskedAndMissesLikeTheEngine) {
  RaycastHit2D hit = ZebDebug::RayCast({0, 0}, {0, 1}, 2, 1u << 8, Color::green(), false);
  EXPECT_FALSE(hit);
  EXPECT_EQ(hit.point, Vector2(0, 0));
  EXPECT_EQ(hit.distance, 0.f);
  EXPECT_TRUE(DebugLines::lines().empty());
}

}  // namespace
}  // namespace bb::test
