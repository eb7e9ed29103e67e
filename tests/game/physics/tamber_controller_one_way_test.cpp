// One-way platforms: passed from below, stood on from above, met at the side only by grounded feet.
#include "tests/game/physics/controller_world.h"

namespace bb::test {
namespace {

// The plank hangs 2 above the ground and is 0.25 thick, so a body 1 high fits under it and has to
// cross it to get on top.
class OneWay : public ControllerWorld {
 protected:
  void SetUp() override {
    ControllerWorld::SetUp();
    Block("ground", {-20, -1}, {20, 0});
    plank = Block("plank", {-2, 2}, {2, 2.25f}, "OneWayPlatforms");
  }
  BoxCollider2D* plank = nullptr;
};

// Follows a jump from below through the plank and back down onto it.
TEST_F(OneWay, AJumpPassesUpThroughThePlatformAndLandsOnIt) {
  TamberController* body = Body("jumper", {0, 0});
  Steps(2);
  ASSERT_TRUE(body->State().IsGrounded());
  // Rises about 12 x 12 / (2 x 15) = 4.8, well clear of the top at 2.25.
  body->SetVerticalForce(12);
  // One step has to pass first, or the wait below would end at once on the ground the body is
  // leaving.
  Steps(1);
  ASSERT_FALSE(body->State().IsGrounded());
  float highest = 0;
  bool wasInside = false;
  int steps = StepUntil([&] {
    highest = std::max(highest, Bottom(body));
    // Head above the underside and feet below the top: the body overlaps the plank, so it cannot
    // have got there by going round.
    wasInside = wasInside || (Top(body) > 2.f && Bottom(body) < 2.25f);
    return body->State().IsGrounded();
  });
  ASSERT_LT(steps, 2000);
  EXPECT_TRUE(wasInside);
  EXPECT_GT(highest, 2.25f);
  EXPECT_NEAR(Bottom(body), 2.25f, kTol);
  EXPECT_EQ(body->StandingOn(), plank->gameObject);
  // Still set, because the wait stops on the very step that lands.
  EXPECT_TRUE(body->State().JustGotGrounded);

  Steps(100);  // standing on it, it holds
  EXPECT_TRUE(body->State().IsGrounded());
  EXPECT_NEAR(Bottom(body), 2.25f, kTol);
}

struct DropCase {
  const char* name;
  float feet;    // where the falling body starts
  float landed;  // where its feet come to rest
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class FallingOntoAPlank : public OneWay, public ::testing::WithParamInterface<DropCase> {};

// The body starts in the air at the given height and falls until something holds it, which is
// either the plank or the ground.
TEST_P(FallingOntoAPlank, LandsOnlyWhenItsFeetAreAtMostRayOffsetBelowTheTop) {
  TamberController* body = Body("faller", {0, GetParam().feet});
  StepUntil([&] { return body->State().IsGrounded(); });
  EXPECT_NEAR(Bottom(body), GetParam().landed, kTol);
}

// The ray offset is 0.05. Feet at 2.22 are 0.03 below the top and are lifted onto it, while feet
// at 2.1 are 0.15 below and fall on to the ground at 0.
INSTANTIATE_TEST_SUITE_P(Controller, FallingOntoAPlank,
                         ::testing::Values(DropCase{"FromAbove", 3.5f, 2.25f},
                                           DropCase{"FeetJustBelowTheTop", 2.22f, 2.25f},
                                           DropCase{"FeetWellBelowTheTop", 2.1f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OneWay, AGroundedBodyIsStoppedByTheSideOfAOneWayPlatformAtItsFeet) {
  Block("step", {3, 0}, {5, 0.4f}, "OneWayPlatforms");
  TamberController* body = Body("walker", {0, 0});
  // 80 steps at 4 would cover 6.4, so without the step in the way the right edge would end near
  // 6.9.
  for (int i = 0; i < 80; ++i) {
    body->SetHorizontalForce(4);
    Steps(1);
  }
  EXPECT_TRUE(body->State().IsCollidingRight);
  EXPECT_NEAR(Right(body), 2.9f, kTol);
}

TEST_F(OneWay, AnAirborneBodyMovesThroughTheSameSide) {
  Block("step", {3, 0}, {5, 0.4f}, "OneWayPlatforms");
  // Without gravity the feet stay at 0.1, off the ground but below the step's top of 0.4, so the
  // side is still in the body's way.
  TamberController* body = Body("glider", {0, 0.1f}, [](TamberController& c) { c.DefaultParameters.Gravity = 0; });
  bool blocked = false;
  for (int i = 0; i < 80; ++i) {
    body->SetHorizontalForce(4);
    Steps(1);
    blocked = blocked || body->State().IsCollidingRight;
    // A touch of the ground on the way would turn this into the grounded case above.
    ASSERT_FALSE(body->State().IsGrounded()) << "step " << i;
  }
  EXPECT_FALSE(blocked);
  EXPECT_GT(Right(body), 5);
}

TEST_F(OneWay, SwitchingOneWayCollisionsOffDropsAStandingBodyThrough) {
  TamberController* body = Body("dropper", {0, 2.25f});
  Steps(2);
  ASSERT_TRUE(body->State().IsGrounded());
  // In 0.3 s the feet drop about 0.5 x 15 x 0.09 = 0.675, far more than the 0.05 within which the
  // plank would lift them back up.
  body->StartCoroutine(body->DisableCollisionsWithOneWayPlatforms(0.3f));
  // Being grounded is not enough to stop on, since the body starts out grounded on the plank at
  // 2.25.
  StepUntil([&] { return body->State().IsGrounded() && Bottom(body) < 1; });
  EXPECT_NEAR(Bottom(body), 0, kTol);
}

}  // namespace
}  // namespace bb::test
