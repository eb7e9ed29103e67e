// Walls, slopes, ceilings and pushing free bodies.
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics2d/rigidbody2d.h"
#include "tests/game/physics/controller_world.h"

namespace bb::test {
namespace {

// Flat ground at height 0 under each scene, so walls and slopes are met by a body already
// standing.
class Sides : public ControllerWorld {
 protected:
  void SetUp() override {
    ControllerWorld::SetUp();
    Block("ground", {-20, -1}, {20, 0});
  }
  // Walks the body with `speed` for `steps` steps, setting the force every step as owners do.
  static void Walk(TamberController* body, float speed, int steps) {
    for (int i = 0; i < steps; ++i) {
      body->SetHorizontalForce(speed);
      Steps(1);
    }
  }
};

struct WallCase {
  const char* name;
  float direction;  // +1 walks right, -1 left
};
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

// Runs each check for both directions, with the wall and the signs mirrored.
class WallStop : public Sides, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallStop, StopsTwoRayOffsetsShortOfAWallAndKeepsReportingIt) {
  const float dir = GetParam().direction;
  // The near face is at 3 or -3, which leaves 2.5 between it and the edge of a body 1 wide.
  Block("wall", {dir > 0 ? 3.f : -4.f, 0}, {dir > 0 ? 4.f : -3.f, 5});
  TamberController* body = Body("walker", {0, 0});
  // 60 steps at 4 would cover 4.8, so the body has reached the wall and been held there for a
  // while.
  Walk(body, 4 * dir, 60);

  const float edge = dir > 0 ? Right(body) : Left(body);
  EXPECT_NEAR(edge, 3 * dir - 0.1f * dir, kTol);
  // The side flags are cleared at the start of a step, so the wall must be found anew each time,
  // even though the body no longer moves.
  for (int i = 0; i < 5; ++i) {
    Walk(body, 4 * dir, 1);
    EXPECT_EQ(body->State().IsCollidingRight, dir > 0);
    EXPECT_EQ(body->State().IsCollidingLeft, dir < 0);
    EXPECT_NEAR(body->State().SlopeAngle, 90, 1e-3f);
    EXPECT_NEAR(body->Speed().x, 0, 1e-3f);
    EXPECT_NEAR(dir > 0 ? Right(body) : Left(body), 3 * dir - 0.1f * dir, kTol);
    EXPECT_TRUE(body->State().IsGrounded());
  }
}

INSTANTIATE_TEST_SUITE_P(Controller, WallStop,
                         ::testing::Values(WallCase{"right", 1}, WallCase{"left", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walks from flat ground up a slope of 30 degrees, below the limit of 45, and on to a plateau.
TEST_F(Sides, AWalkableSlopeIsClimbed) {
  Ramp("ramp", 2, 0, 6, 30);
  // The top is 6 x tan 30, about 3.46, level with the ramp's end, so there is no ledge to catch
  // on.
  Block("plateau", {8, 0}, {20, 6 * std::tan(30 * Mathf::Deg2Rad)});
  TamberController* body = Body("walker", {0, 0});
  float seenAngle = 0;
  for (int i = 0; i < 200; ++i) {
    Walk(body, 3, 1);
    ASSERT_FALSE(body->State().IsCollidingRight) << "step " << i;
    // Flat ground reports 0, so the last angle that was not 0 is kept for the check after the
    // walk.
    if (body->State().SlopeAngle > 0) seenAngle = body->State().SlopeAngle;
    // Leaves out the foot and the crest, where the body rests partly on flat ground and the line
    // below would not hold.
    if (Right(body) > 3 && Right(body) < 7.5f) {
      // The highest ground under the body is the slope at its front edge.
      EXPECT_NEAR(Bottom(body), (Right(body) - 2) * std::tan(30 * Mathf::Deg2Rad), 0.02f) << "step " << i;
      EXPECT_TRUE(body->State().IsGrounded());
    }
  }
  EXPECT_NEAR(seenAngle, 30, 0.01f);
  // With its middle beyond 9 the whole body is on the plateau, which starts at 8.
  EXPECT_GT(X(body), 9);
  EXPECT_NEAR(Bottom(body), 6 * std::tan(30 * Mathf::Deg2Rad), kTol);
}

TEST_F(Sides, ASlopeSteeperThanTheLimitIsAWall) {
  Ramp("ramp", 2, 0, 2, 60);
  TamberController* body = Body("walker", {0, 0});
  Walk(body, 3, 60);
  EXPECT_TRUE(body->State().IsCollidingRight);
  EXPECT_NEAR(body->State().SlopeAngle, 60, 0.01f);
  // The lowest side ray, 0.05 above the feet, meets the slope a little right of its foot.
  const float met = 2 + 0.05f / std::tan(60 * Mathf::Deg2Rad);
  // 0.05 / tan 60 is about 0.029, so the edge stops near 2.029 - 0.1 = 1.929.
  EXPECT_NEAR(Right(body), met - 0.1f, kTol);
  EXPECT_NEAR(Bottom(body), 0, kTol);
}

// The same ramp and walk as above with a limit of 65, so the limit alone decides between wall and
// slope.
TEST_F(Sides, ASteeperLimitLetsTheSameSlopeBeClimbed) {
  Ramp("ramp", 2, 0, 2, 60);
  TamberController* body = Body("walker", {0, 0}, [](TamberController& c) { c.DefaultParameters.MaximumSlopeAngle = 65; });
  Walk(body, 3, 60);
  EXPECT_FALSE(body->State().IsCollidingRight);
  EXPECT_GT(Bottom(body), 1);
}

// Has no ground, so these bodies are in the air from the first step.
class Ceiling : public ControllerWorld {};

TEST_F(Ceiling, TheFirstContactStopsTheRiseAtTheCeilingAndTheRun) {
  Block("ceiling", {-5, 3}, {5, 4});
  // The body is 1 high, so its head starts 0.001 under the ceiling.
  TamberController* body = Body("jumper", {0, 1.999f});
  body->SetForce({4, 10});
  Steps(1);
  EXPECT_TRUE(body->State().IsCollidingAbove);
  EXPECT_NEAR(Top(body), 3, kTol);
  // The step that first touches the ceiling drops the sideways move as well, although a force of 4
  // was set.
  EXPECT_FLOAT_EQ(X(body), 0);
  EXPECT_FLOAT_EQ(body->Speed().x, 0);
  // Speed is what the body really moved over the step's time: 0.001 / 0.02 = 0.05 instead of the
  // 9.7 it set out with.
  EXPECT_NEAR(body->Speed().y, 0.001f / Time::fixedDeltaTime, 1e-2f);  // only the shortened move

  // Still under the ceiling: the run goes on from the second step.
  body->SetHorizontalForce(4);
  Steps(1);
  EXPECT_TRUE(body->State().WasTouchingTheCeilingLastFrame);
  EXPECT_NEAR(X(body), 4 * Time::fixedDeltaTime, kTol);
}

TEST_F(Ceiling, AFastRiseSeesTheCeilingOnlyOnceInsideItAndIsPushedBackOut) {
  // The upward rays reach the planned rise times the step time, not the rise itself.
  Block("ceiling", {-5, 3}, {5, 4});
  // The head starts at 2.9, too far off for those rays, and the full rise of 9.7 x 0.02 = 0.194
  // takes it to 3.094.
  TamberController* body = Body("jumper", {0, 1.9f});
  body->SetForce({4, 10});
  Steps(1);
  EXPECT_FALSE(body->State().IsCollidingAbove);
  EXPECT_GT(Top(body), 3.05f);
  const float x = X(body);
  Steps(1);
  EXPECT_TRUE(body->State().IsCollidingAbove);
  EXPECT_NEAR(Top(body), 3, kTol);
  EXPECT_FLOAT_EQ(X(body), x);
  EXPECT_FLOAT_EQ(body->Speed().x, 0);
  // Being pushed back counts as movement: from 3.094 to 3 in one step is a downward speed of about
  // 4.7.
  EXPECT_LT(body->Speed().y, 0);
}

// One body walks into a free crate on its right and then back into a kinematic cart on its left.
TEST_F(Sides, PushesAFreeBodyItWalksIntoButNotAKinematicOne) {
  BoxCollider2D* crate = Block("crate", {2, 0}, {3, 1});
  crate->gameObject->AddComponent<Rigidbody2D>();  // a free body
  BoxCollider2D* cart = Block("cart", {-3, 0}, {-2, 1});
  Rigidbody2D* cartBody = cart->gameObject->AddComponent<Rigidbody2D>();
  cartBody->bodyType = RigidbodyType2D::Kinematic;

  TamberController* body = Body("pusher", {0, 0});
  Walk(body, 3, 80);
  EXPECT_TRUE(body->State().IsCollidingRight);
  // The crate's middle starts at 2.5 and has to have moved by more than half a unit.
  EXPECT_GT(crate->transform->position().x, 2.5f + 0.5f);
  // The crate moves with a velocity of its own, so the usual gap of 0.1 holds less exactly here
  // than at a fixed wall.
  EXPECT_NEAR(Right(body), crate->bounds().min().x - 0.1f, 0.07f);

  // 150 steps cover up to 9, enough to cross back from wherever the push ended and reach the
  // cart's side at -2.
  Walk(body, -3, 150);
  EXPECT_TRUE(body->State().IsCollidingLeft);
  EXPECT_EQ(cartBody->velocity(), Vector2::zero());
  EXPECT_FLOAT_EQ(cart->transform->position().x, -2.5f);
}

TEST_F(Sides, ABodyStandingStillAgainstAFreeBodyHoldsIt) {
  // The gap is 0.05, less than the 0.1 the body keeps from a wall, so the crate counts as touched
  // in the first step.
  BoxCollider2D* crate = Block("crate", {0.55f, 0}, {1.55f, 1});
  Rigidbody2D* crateBody = crate->gameObject->AddComponent<Rigidbody2D>();
  TamberController* body = Body("leaner", {0, 0});
  crateBody->SetVelocity({1, 0});
  Steps(1);  // blocked with no force of its own: the crate is stopped
  EXPECT_TRUE(body->State().IsCollidingRight);
  // The contact replaces the crate's speed of 1 instead of adding to it.
  EXPECT_NEAR(crateBody->velocity().x, 0, 1e-3f);
}

}  // namespace
}  // namespace bb::test
