// Falling, landing, leaving the ground, and a step that lasts no time.
#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "tests/game/physics/controller_world.h"

namespace bb::test {
namespace {

using Vertical = ControllerWorld;

// Starts from rest with nothing below, so gravity and the speed cap are the only influences.
TEST_F(Vertical, FallsUnderGravityUntilTheSpeedClamp) {
  TamberController* body = Body("faller", {0, 1000});
  const float perStep = 15 * Time::fixedDeltaTime;  // default gravity
  float expected = 0;
  // At 0.3 a step the cap of 200 is reached after about 667 steps, which leaves some 30 to show
  // that it holds.
  for (int step = 1; step <= 700; ++step) {
    Steps(1);
    expected = std::max(expected - perStep, -200.f);
    // The tolerance grows with the speed, as rounding adds up over hundreds of steps: 0.001 at
    // first and 0.2 at full speed.
    ASSERT_NEAR(body->Speed().y, expected, 1e-3f * std::max(1.f, -expected)) << "step " << step;
    ASSERT_TRUE(body->State().IsFalling);
    ASSERT_FALSE(body->State().IsGrounded());
  }
  EXPECT_FLOAT_EQ(body->Speed().y, -200);
}

// Checks the step that lands and then the five after it, since the landing flag has to be set in
// the first and gone in the others.
TEST_F(Vertical, LandsExactlyOnFlatGroundAndIsJustGroundedForOneStep) {
  Block("ground", {-5, -1}, {5, 0});
  TamberController* body = Body("faller", {0, 3});
  int landed = StepUntil([&] { return body->State().IsGrounded(); });
  ASSERT_LT(landed, 2000);
  EXPECT_NEAR(Bottom(body), 0, kTol);
  EXPECT_TRUE(body->State().JustGotGrounded);
  EXPECT_FALSE(body->State().IsFalling);
  // This still describes the step before the landing.
  EXPECT_FALSE(body->State().WasGroundedLastFrame);

  for (int i = 0; i < 5; ++i) {
    Steps(1);
    EXPECT_TRUE(body->State().IsGrounded());
    EXPECT_FALSE(body->State().JustGotGrounded) << "step " << i << " after landing";
    EXPECT_NEAR(Bottom(body), 0, kTol);
    // Gravity goes on pulling, but the ground cancels the move, so no downward speed builds up
    // while standing.
    EXPECT_FLOAT_EQ(body->Speed().y, 0);
  }
}

// The ground contact must not hold back a body with an upward speed, or a jump would be swallowed
// by the step that starts it.
TEST_F(Vertical, SetVerticalForceLeavesTheGroundThatVeryStep) {
  Block("ground", {-5, -1}, {5, 0});
  TamberController* body = Body("jumper", {0, 0});
  Steps(3);
  ASSERT_TRUE(body->State().IsGrounded());

  body->SetVerticalForce(10);
  Steps(1);
  EXPECT_FALSE(body->State().IsCollidingBelow);
  // Gravity is taken off before the move: (10 - 0.3) x 0.02 = 0.194.
  const float rise = (10 - 15 * Time::fixedDeltaTime) * Time::fixedDeltaTime;
  EXPECT_NEAR(Bottom(body), rise, kTol);
  EXPECT_NEAR(body->Speed().y, 10 - 15 * Time::fixedDeltaTime, 1e-3f);
}

TEST_F(Vertical, AForceAddedOnTheGroundWithoutAnUpwardPushKeepsTheBodyGrounded) {
  Block("ground", {-5, -1}, {5, 0});
  TamberController* body = Body("walker", {0, 0});
  Steps(3);
  // The upward part is 0, so unlike the jump above this must not lift the body off.
  body->AddForce({3, 0});
  Steps(1);
  EXPECT_TRUE(body->State().IsGrounded());
  EXPECT_NEAR(Bottom(body), 0, kTol);
  EXPECT_NEAR(X(body), 3 * Time::fixedDeltaTime, kTol);
}

TEST_F(Vertical, ForcesLastOneStepWhileTheSpeedStays) {
  TamberController* body = Body("flyer", {0, 50}, [](TamberController& c) { c.DefaultParameters.Gravity = 0; });
  // Two calls before one step add up to 3.
  body->AddHorizontalForce(2);
  body->AddHorizontalForce(1);
  Steps(1);
  EXPECT_NEAR(body->Speed().x, 3, 1e-4f);
  // The force used by the last step can still be read after it.
  EXPECT_NEAR(body->ForcesApplied().x, 3, 1e-4f);
  Steps(1);  // no new force: the speed carries on
  EXPECT_NEAR(body->Speed().x, 3, 1e-4f);
  // Two steps at 3 cover 0.12, the second one on speed alone.
  EXPECT_NEAR(X(body), 6 * Time::fixedDeltaTime, kTol);
}

// The factor acts on the whole vertical speed and not on gravity's share, so a slowed fall levels
// off instead of speeding up at half the rate.
TEST_F(Vertical, SlowFallScalesTheVerticalSpeedEveryStep) {
  TamberController* body = Body("glider", {0, 50});
  body->SlowFall(0.5f);
  Steps(1);
  EXPECT_NEAR(body->Speed().y, -15 * Time::fixedDeltaTime * 0.5f, 1e-5f);
  Steps(1);
  // From -0.15 the step goes to -0.45 and is then halved to -0.225.
  EXPECT_NEAR(body->Speed().y, (-15 * Time::fixedDeltaTime * 0.5f - 15 * Time::fixedDeltaTime) * 0.5f, 1e-5f);
  // A factor of 0 ends the slow fall; it does not stop the body in the air.
  body->SlowFall(0);
  float before = body->Speed().y;
  Steps(1);
  EXPECT_NEAR(body->Speed().y, before - 15 * Time::fixedDeltaTime, 1e-5f);
}

TEST_F(Vertical, AStepOfNoDurationKeepsTheSpeedAndThePlace) {
  TamberController* body = Body("flyer", {0, 10});
  body->SetForce({3, 5});
  Vector3 before = body->transform->position();
  Time::fixedDeltaTime = 0;
  Steps(1);
  // The force goes into the speed in full, whereas gravity times a step of 0 adds nothing.
  EXPECT_FLOAT_EQ(body->Speed().x, 3);
  EXPECT_FLOAT_EQ(body->Speed().y, 5);
  EXPECT_EQ(body->transform->position(), before);
  Time::fixedDeltaTime = 0.02f;
  Steps(1);
  // With time running again gravity takes its usual 0.3 from the speed kept, leaving 4.7.
  EXPECT_NEAR(body->Speed().y, 5 - 15 * 0.02f, 1e-4f);
}

// The downward fan stops as soon as the nearest entry so far lies at the fan's own height: a ray
// that starts inside the ground, or a first ray that misses while the fan starts at y = 0 (a miss
// reports the point (0, 0)).
TEST_F(Vertical, ABodySunkIntoTheGroundIsNotHeldByIt) {
  Block("ground", {-5, -5}, {5, 0});
  // The fan starts 0.55 above the feet, here at -0.25, which is inside the ground whose top is at
  // 0.
  TamberController* body = Body("sunk", {0, -0.8f});
  Steps(10);
  EXPECT_FALSE(body->State().IsGrounded());
  EXPECT_LT(Bottom(body), -0.8f);
}

// The ground's height is chosen to place the fan, which starts 0.55 above the feet of a standing
// body.
struct FanHeightCase {
  const char* name;
  float groundTop;  // the body stands on it with its first ray over the void
  bool groundedAtOnce;
};
void PrintTo(const FanHeightCase& c, std::ostream* os) { *os << c.name; }

class FanHeight : public Vertical, public ::testing::WithParamInterface<FanHeightCase> {};

// Expects the missed landing to last a single step: by the second the body has sunk a little, the
// fan no longer starts at exactly 0, and the rays further along find the ledge.
TEST_P(FanHeight, AFirstRayMissingAtHeightZeroEndsTheFan) {
  const float top = GetParam().groundTop;
  Block("ledge", {0, top - 1}, {10, top});
  // The body reaches from -0.2 to 0.8 and the ledge begins at 0, so the leftmost ray has nothing
  // under it.
  TamberController* body = Body("edge", {0.3f, top});
  Steps(1);
  EXPECT_EQ(body->State().IsGrounded(), GetParam().groundedAtOnce);
  Steps(1);
  EXPECT_TRUE(body->State().IsGrounded());
  // The little it sank in the first step is made up again.
  EXPECT_NEAR(Bottom(body), top, kTol);
}

INSTANTIATE_TEST_SUITE_P(Controller, FanHeight,
                         ::testing::Values(FanHeightCase{"FanAtZero", -0.55f, false},
                                           FanHeightCase{"FanAtOne", 0.45f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Vertical, AFreshControllerReportsNothingAndSaysWhenItsColliderIsOffCentre) {
  // Capturing has to begin before the bodies are made, because the message comes as they wake up
  // and not in a step.
  Log::BeginCapture();
  TamberController* centred = Body("centred", {0, 0}, [](TamberController& c) {
    c.GetComponent<BoxCollider2D>()->offset = {0, 0.25f};
  });
  TamberController* shifted = Body("shifted", {5, 0}, [](TamberController& c) {
    c.GetComponent<BoxCollider2D>()->offset = {0.2f, 0};
  });
  std::vector<std::string> lines = Log::EndCapture();
  // One line for two bodies: the vertical offset of the first is no cause for a message.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("The boxcollider for shifted should have an x offset set to zero. Right now this may cause "
                          "issues when you change direction close to a wall."),
            std::string::npos)
      << lines[0];
  for (TamberController* c : {centred, shifted}) {
    EXPECT_FALSE(c->State().IsGrounded());
    EXPECT_FALSE(c->State().HasCollisions());
    EXPECT_TRUE(c->State().IsFalling);  // the wake-up reset
  }
}

// With 0 downward rays taken literally nothing would find the ground, so landing shows that the
// number was raised.
TEST_F(Vertical, FansOfFewerThanTwoRaysCastTwo) {
  Block("ground", {-5, -1}, {5, 0});
  TamberController* body = Body("sparse", {0, 2}, [](TamberController& c) {
    c.NumberOfHorizontalRays = 1;
    c.NumberOfVerticalRays = 0;
  });
  // A fall of 2 takes about 26 steps, so 200 is ample and still ends soon if the body falls
  // through.
  StepUntil([&] { return body->State().IsGrounded(); }, 200);
  EXPECT_TRUE(body->State().IsGrounded());
  EXPECT_NEAR(Bottom(body), 0, kTol);
}

// The missing collider is reported once the component is added, and the steps after that have to
// leave the object alone.
TEST_F(Vertical, ABodyWithoutABoxColliderSaysSoAndStaysPut) {
  GameObject* go = GameObject::Create("shapeless");
  go->transform->SetPosition({1, 2, 0});
  Log::BeginCapture();
  auto* c = go->AddComponent<TamberController>();
  // Looked up while the capture is still open.
  EXPECT_TRUE(Log::Captured("The TamberController of shapeless needs a BoxCollider2D"));
  Log::EndCapture();
  c->SetForce({1, 1});
  Steps(3);
  // Compared exactly: neither the force nor gravity may have moved it in three steps.
  EXPECT_EQ(go->transform->position(), Vector3(1, 2, 0));
}

// Uses a different scale for each axis, so a mix-up of width and height would show.
TEST_F(Vertical, ReportsTheColliderByTheObjectsScale) {
  TamberController* body = Body("big", {0, 0}, [](TamberController& c) {
    c.GetComponent<BoxCollider2D>()->offset = {0, 0.5f};
    c.transform->SetLocalScale({2, 3, 1});
  });
  Vector3 at = body->transform->position();
  // The offset is scaled as well: 0.5 x 3 = 1.5.
  EXPECT_EQ(body->ColliderCenter(), Vector3(0, 1.5f, 0));
  EXPECT_EQ(body->ColliderSize(), Vector3(2, 3, 0));
  EXPECT_EQ(body->ColliderPosition(), at + Vector3(0, 1.5f, 0));
  // The middle is 1.5 up and half the height is 1.5, so the bottom lies at the object's own
  // position.
  EXPECT_EQ(body->BottomPosition(), at + Vector3(0, 0, 0));
}

}  // namespace
}  // namespace bb::test
