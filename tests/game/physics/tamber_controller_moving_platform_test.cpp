// Bodies carried by platforms that travel a route.
#include <cmath>

#include "engine/core/time.h"
#include "game/physics/path_movement.h"
#include "tests/game/physics/controller_world.h"

namespace bb::test {
namespace {

// In each test the platform is made before the body, and three steps then let the body settle on
// it. Only after that does the test walk, jump or detach it, so what it measures starts from a
// body already being carried.
class Riding : public ControllerWorld {
 protected:
  // A 3 x 0.5 platform whose top middle starts at `top`, travelling to `top + to` and back.
  static PathMovement* Platform(Vector2 top, Vector3 to, float speed, const std::string& layer = "MovingPlatforms") {
    // The block is built around its centre, so a top at y = 1 puts the platform's position at y =
    // 0.75 and its underside at 0.5.
    BoxCollider2D* box = Block("platform", {top.x - 1.5f, top.y - 0.5f}, {top.x + 1.5f, top.y}, layer);
    auto* path = box->gameObject->AddComponent<PathMovement>();
    path->Path = {{0, 0, 0}, to};
    path->LoopPath = false;
    path->Speed = speed;
    path->MinDistanceToGoal = 0.01f;
    return path;
  }
  // Read from the collider's bounds at the moment of the call, so it stays right while the
  // platform rises or sinks.
  static float PlatformTop(PathMovement* p) { return p->GetComponent<BoxCollider2D>()->bounds().max().y; }
  static float PlatformX(PathMovement* p) { return p->transform->position().x; }
};

struct RouteCase {
  // Also the ending of the test's name, so it has to be unique and made of letters and digits
  // only.
  const char* name;
  Vector3 to;
};
// Without this, gtest would print a failing case as raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

// Riding is already a gtest fixture, so only the parameter interface is added. TestWithParam would
// bring in a second Test base.
class Carried : public Riding, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Carried, FollowsThePlatformStandingOnItsTop) {
  // The platform is made first, so it has moved when the body's rays look at it.
  PathMovement* platform = Platform({0, 1}, GetParam().to, 1);
  TamberController* body = Body("rider", {0, 1});
  Steps(3);
  ASSERT_TRUE(body->State().OnAMovingPlatform);
  // The body need not stand exactly over the platform's middle after settling. What matters is
  // that this distance no longer changes, or the carry is drifting.
  const float offset = X(body) - PlatformX(platform);
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    ASSERT_TRUE(body->State().IsGrounded()) << "step " << i;
    ASSERT_TRUE(body->State().OnAMovingPlatform) << "step " << i;
    ASSERT_NEAR(Bottom(body), PlatformTop(platform), kTol) << "step " << i;
    ASSERT_NEAR(X(body) - PlatformX(platform), offset, kTol) << "step " << i;
  }
  // Guards against a platform that never moved, which would pass every check above. At speed 1,
  // 100 steps of 0.02 s cover about 2 tiles from the starting centre (0, 0.75).
  EXPECT_GT((platform->transform->position() - Vector3(0, 0.75f, 0)).magnitude(), 1.5f);
  EXPECT_EQ(body->StandingOn(), platform->gameObject);
}

// Each route is at least 4 tiles long and about 2 are travelled, so the platform does not turn
// back during the test.
INSTANTIATE_TEST_SUITE_P(Controller, Carried,
                         ::testing::Values(RouteCase{"Right", {4, 0, 0}}, RouteCase{"Up", {0, 4, 0}},
                                           RouteCase{"Down", {0, -4, 0}}, RouteCase{"Diagonal", {3, 3, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A lift beside a wall: a rider walking into the wall is stopped by it whichever way the lift
// goes, and at whichever side the wall stands. The carry must not turn the rider's own step
// round, or the side rays look away from the wall and the rider walks into it.
struct WallCase {
  const char* name;
  // Also the sign of the walking force, so the rider heads for the wall in every case.
  float side;   // -1: the wall is on the left, +1 on the right
  float lift;   // the lift's route upward (negative: downward, 0: it stands)
};
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class RidingBesideAWall : public Riding, public ::testing::WithParamInterface<WallCase> {};

// The rider's side starts 1.1 tiles from the wall. At speed 3 it covers 0.06 a step and arrives
// after about 19 steps, so most of the 120 steps are spent pressing against the wall while the
// lift goes on moving.
TEST_P(RidingBesideAWall, StopsTheRiderAtTheWall) {
  const WallCase& c = GetParam();
  const float face = c.side * 1.6f;  // the wall's face, a tenth beyond the lift's edge
  // The wall is one tile thick and extends away from the lift: from 1.6 to 2.6 on the right, from
  // -2.6 to -1.6 on the left. Its height covers the lift's whole route.
  Block("wall", {c.side > 0 ? face : face - 1, -10}, {c.side > 0 ? face + 1 : face, 10});
  // A standing lift still gets a route, a thousandth of a tile long, so it remains a moving
  // platform to the rider.
  Platform({0, 1}, {0, c.lift == 0 ? 0.001f : c.lift, 0}, c.lift == 0 ? 0.01f : 1);
  TamberController* body = Body("rider", {0, 1});
  Steps(3);
  ASSERT_TRUE(body->State().OnAMovingPlatform);
  for (int i = 0; i < 120; ++i) {
    body->SetHorizontalForce(3 * c.side);
    Steps(1);
    if (c.side > 0) ASSERT_LE(Right(body), face + kTol) << "step " << i;
    else ASSERT_GE(X(body) - 0.5f, face - kTol) << "step " << i;
  }
  EXPECT_TRUE(c.side > 0 ? body->State().IsCollidingRight : body->State().IsCollidingLeft);
}

INSTANTIATE_TEST_SUITE_P(Controller, RidingBesideAWall,
                         ::testing::Values(WallCase{"RightWallLiftUp", 1, 4}, WallCase{"RightWallLiftDown", 1, -4},
                                           WallCase{"RightWallLiftStill", 1, 0}, WallCase{"LeftWallLiftUp", -1, 4},
                                           WallCase{"LeftWallLiftDown", -1, -4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both bodies have a speed cap of 1 and are given 3. The carried one keeps 3, while the one on
// plain ground is cut to 1, which shows that the platform makes the difference.
TEST_F(Riding, IsNotSpeedClampedWhileCarriedButIsOnTheGround) {
  Block("ground", {10, -1}, {30, 0});
  Platform({0, 1}, {0.001f, 0, 0}, 0.01f);  // hardly moves
  TamberController* body = Body("runner", {0, 1}, [](TamberController& c) { c.DefaultParameters.MaxVelocity = {1, 1}; });
  Steps(3);
  ASSERT_TRUE(body->State().OnAMovingPlatform);
  body->SetHorizontalForce(3);
  Steps(1);
  EXPECT_NEAR(body->Speed().x, 3, 1e-3f);

  TamberController* walker = Body("walker", {15, 0}, [](TamberController& c) { c.DefaultParameters.MaxVelocity = {1, 1}; });
  Steps(2);
  walker->SetHorizontalForce(3);
  Steps(1);
  EXPECT_FLOAT_EQ(walker->Speed().x, 1);
}

// The platform goes right while the body walks left. The body has to cross 2 tiles of platform,
// from its middle until the body's right side passes the left edge, which at 0.06 a step takes
// about 34 steps.
TEST_F(Riding, WalkingOffTheEdgeDetachesAndGivesBackGravity) {
  Block("ground", {-20, -4}, {20, -3});
  PathMovement* platform = Platform({0, 1}, {4, 0, 0}, 1);
  TamberController* body = Body("walker", {0, 1});
  Steps(3);
  ASSERT_TRUE(body->State().OnAMovingPlatform);
  EXPECT_FLOAT_EQ(body->Parameters().Gravity, 0);  // pressed onto the platform instead

  int steps = 0;
  // The limit of 200 ends the loop if the body never detaches, and the assertion after it then
  // reports that.
  while (body->State().OnAMovingPlatform && steps < 200) {
    body->SetHorizontalForce(-3);
    Steps(1);
    ++steps;
  }
  ASSERT_FALSE(body->State().OnAMovingPlatform);
  EXPECT_FALSE(body->State().IsGrounded());
  EXPECT_LT(Right(body), platform->GetComponent<BoxCollider2D>()->bounds().min().x + 0.1f);
  // The default gravity is back, so the body falls to the ground below instead of hanging at the
  // platform's height.
  EXPECT_FLOAT_EQ(body->Parameters().Gravity, -15);

  StepUntil([&] { return body->State().IsGrounded(); });
  EXPECT_NEAR(Bottom(body), -3, kTol);
  EXPECT_FALSE(body->State().OnAMovingPlatform);
}

TEST_F(Riding, AnOwnerDetachingTheBodyStopsTheCarry) {
  PathMovement* platform = Platform({0, 1}, {4, 0, 0}, 1);
  TamberController* body = Body("jumper", {0, 1});
  Steps(3);
  ASSERT_TRUE(body->State().OnAMovingPlatform);
  body->DetachFromMovingPlatform();
  EXPECT_FALSE(body->State().OnAMovingPlatform);
  EXPECT_FLOAT_EQ(body->Parameters().Gravity, -15);
  body->SetVerticalForce(8);
  Steps(1);
  EXPECT_FALSE(body->State().IsGrounded());
  EXPECT_FALSE(body->State().OnAMovingPlatform);
  // The platform moves only sideways, so the gap is the body's own rise. Gravity is taken off
  // before the move: (8 - 0.3) x 0.02 = 0.154 tiles.
  EXPECT_NEAR(Bottom(body) - PlatformTop(platform), (8 - 15 * Time::fixedDeltaTime) * Time::fixedDeltaTime, kTol);
}

TEST_F(Riding, SwitchingMovingPlatformsOffLetsTheBodyFallThrough) {
  Block("ground", {-20, -4}, {20, -3});
  Platform({0, 1}, {4, 0, 0}, 1);
  TamberController* body = Body("dropper", {0, 1});
  Steps(3);
  body->CollisionsOffWithMovingPlatforms();
  // The body is still grounded on the platform when the wait begins, so IsGrounded alone would end
  // it after no steps. A bottom below 0 is under the platform, whose underside is at 0.5.
  StepUntil([&] { return body->State().IsGrounded() && Bottom(body) < 0; });
  EXPECT_NEAR(Bottom(body), -3, kTol);
  EXPECT_FALSE(body->State().OnAMovingPlatform);
}

// With a step of zero length, a speed worked out as distance over time would be 0 / 0, and a NaN
// would spread into every later position.
TEST_F(Riding, AStepOfNoDurationOnAPlatformLeavesTheSpeedFinite) {
  Platform({0, 1}, {4, 0, 0}, 1);
  TamberController* body = Body("rider", {0, 1});
  Steps(3);
  ASSERT_TRUE(body->State().OnAMovingPlatform);
  body->SetHorizontalForce(2);
  Time::fixedDeltaTime = 0;
  Steps(1);
  // Put back before the checks, because the step length is static and would outlast this test.
  Time::fixedDeltaTime = 0.02f;
  EXPECT_TRUE(std::isfinite(body->Speed().x) && std::isfinite(body->Speed().y));
  EXPECT_FLOAT_EQ(body->Speed().x, 2);
}

}  // namespace
}  // namespace bb::test
