// Walking, facing, surface friction, crouching and running, driven through the input mapping.
#include <cmath>
#include <vector>

#include "game/physics/surface_modifier.h"
#include "game/player/controller_physics_volume2d.h"
#include "tests/game/player/player_world.h"

namespace bb::test {
namespace {

// Each test sets a simulated axis or button, runs whole frames and then reads the character's
// speed, facing, state flags or parameter record. The shared set-up builds the floor, the player
// and the input mapping in that order, and lets the player come to rest, so a test starts grounded
// and at walking speed 8. An axis needs one frame to pass through the mapping before it acts,
// which is why many tests run two frames. Tests that call the character directly skip that delay.
// The threshold suites run the same body over a table of rows placed on and just beyond the limit.
class CharacterMovement : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    floor = Floor();
    player = MakePlayer({0, 0});
    MakeInput();
    // A fatal failure here makes the framework skip the test body, so no test runs on a player
    // that never came to rest.
    ASSERT_TRUE(Settle(player));
  }
  BoxCollider2D* floor = nullptr;
  CharacterBehavior* player = nullptr;
};

// One row of the table. The name also becomes the suffix of the test's name, so it has to be
// unique and made of letters and digits.
struct DeadZoneCase {
  const char* name;
  float axis;
  bool moves;
  bool facesRight;
};
// The framework finds this through the argument's namespace; without it a failing row would be
// printed as raw bytes.
void PrintTo(const DeadZoneCase& c, std::ostream* os) { *os << c.name; }

class PlayerDeadZone : public CharacterMovement, public ::testing::WithParamInterface<DeadZoneCase> {};

TEST_P(PlayerDeadZone, OnlyInputBeyondATenthMovesOrTurns) {
  const DeadZoneCase& c = GetParam();
  const float x0 = X(player);
  Axis("Horizontal", c.axis);
  Frame(20);
  // The distance is taken without its sign, so walking left counts as moving too. Comparing with
  // the flag also makes a row fail when the player creeps although it should stand.
  EXPECT_EQ(std::fabs(X(player) - x0) > 1e-3f, c.moves);
  EXPECT_EQ(player->IsFacingRight(), c.facesRight);
  // Facing is kept twice, as a flag and as the sign of the horizontal scale, and the two have to
  // agree.
  EXPECT_EQ(player->transform->localScale().x > 0, c.facesRight);
}

// The two rows at exactly a tenth show that the limit itself is still dead: at -0.1 the player
// neither moves nor turns, while -0.11 does both.
INSTANTIATE_TEST_SUITE_P(Axis, PlayerDeadZone,
                         ::testing::Values(DeadZoneCase{"ExactlyPlusATenth", 0.1f, false, true},
                                           DeadZoneCase{"ExactlyMinusATenth", -0.1f, false, true},
                                           DeadZoneCase{"JustBeyondPlus", 0.11f, true, true},
                                           DeadZoneCase{"JustBeyondMinus", -0.11f, true, false},
                                           DeadZoneCase{"FullLeft", -1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterMovement, SmoothingClosesAThirdOfTheGapEachFrame) {
  // Ground acceleration 20 at 60 frames a second: weight 1/3 a frame.
  Axis("Horizontal", 1);
  Frame();  // the mapping hands the axis over
  float gap = 8 - Speed(player).x;
  // With no gap left the loop below would compare zero with zero and prove nothing.
  ASSERT_GT(gap, 0);
  for (int i = 0; i < 6; ++i) {
    Frame();
    const float next = 8 - Speed(player).x;
    // From standing, the speeds run 8/3, 40/9 and so on, so the gaps to 8 run 16/3, 32/9, each two
    // thirds of the one before.
    EXPECT_NEAR(next, gap * 2 / 3, 1e-3f) << "frame " << i;
    // The next step is judged from the measured gap, so small rounding errors do not add up over
    // the six frames.
    gap = next;
  }
}

TEST_F(CharacterMovement, AWeightOfOneOrMoreReachesTheTargetAtOnce) {
  // 60 at 60 frames a second gives a weight of exactly 1, the smallest that closes the whole gap
  // in one frame.
  Body(player)->DefaultParameters.SpeedAccelerationOnGround = 60;
  Axis("Horizontal", 1);
  Frame(2);
  EXPECT_NEAR(Speed(player).x, 8, kTol);
}

TEST_F(CharacterMovement, WithoutSmoothingTheTargetIsTakenAtOnce) {
  player->DefaultBehaviorParameters.SmoothMovement = false;
  // Half an axis asks for half the walking speed: -0.5 * 8 = -4. The second frame already has to
  // show it in full.
  Axis("Horizontal", -0.5f);
  Frame(2);
  EXPECT_NEAR(Speed(player).x, -4, kTol);
}

// The first frame of walking from standing still on a surface of the given friction.
struct FrictionCase {
  const char* name;
  float friction;
  float firstSpeed;
};
void PrintTo(const FrictionCase& c, std::ostream* os) { *os << c.name; }

// This suite builds its own world instead of using the shared set-up, because the floor must carry
// its friction before the player lands on it.
class SurfaceFriction : public PlayerWorld, public ::testing::WithParamInterface<FrictionCase> {};

TEST_P(SurfaceFriction, ShapesTheHorizontalForce) {
  const FrictionCase& c = GetParam();
  BoxCollider2D* ground = Floor();
  ground->gameObject->AddComponent<SurfaceModifier>()->Friction = c.friction;
  CharacterBehavior* player = MakePlayer({0, 0});
  ASSERT_TRUE(Settle(player));
  // The body has to have picked up the surface's friction first; otherwise the speed below would
  // be that of plain ground.
  ASSERT_FLOAT_EQ(Body(player)->Friction(), c.friction);
  ASSERT_NEAR(Speed(player).x, 0, kTol);
  // This goes straight to the character, so one frame is enough and the measured speed is that of
  // the very first step.
  player->SetHorizontalMove(1);
  Frame();
  // The smoothing alone gives 8 / 3.
  EXPECT_NEAR(Speed(player).x, c.firstSpeed, 1e-3f);
}

// Above 1 the friction divides: 2.667 / 2 = 1.333. At one half the result is multiplied by 5/60,
// about 0.222, so the player barely gets going. Both 0 and 1 leave the smoothed speed as it is.
INSTANTIATE_TEST_SUITE_P(
    Friction, SurfaceFriction,
    ::testing::Values(FrictionCase{"PlainGround", 0, 8.f / 3},
                      FrictionCase{"TwoHalvesIt", 2, 8.f / 3 / 2},
                      FrictionCase{"HalfEasesWithWeightFrameTimesFive", 0.5f, 8.f / 3 * (5.f / 60)},
                      FrictionCase{"ExactlyOneChangesNothing", 1, 8.f / 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct CrouchCase {
  const char* name;
  float axis;
  bool crouches;
};
void PrintTo(const CrouchCase& c, std::ostream* os) { *os << c.name; }

class PlayerCrouchThreshold : public CharacterMovement, public ::testing::WithParamInterface<CrouchCase> {};

TEST_P(PlayerCrouchThreshold, OnlyBelowMinusATenth) {
  Axis("Vertical", GetParam().axis);
  Frame(2);
  EXPECT_EQ(player->BehaviorState().Crouching, GetParam().crouches);
  // The speed is checked with the flag because crouching also writes the walking speed, 4 in place
  // of 8.
  EXPECT_FLOAT_EQ(player->BehaviorParameters().MovementSpeed, GetParam().crouches ? 4 : 8);
}

INSTANTIATE_TEST_SUITE_P(Axis, PlayerCrouchThreshold,
                         ::testing::Values(CrouchCase{"ExactlyMinusATenth", -0.1f, false},
                                           CrouchCase{"JustBelow", -0.11f, true}, CrouchCase{"FullDown", -1, true},
                                           CrouchCase{"Up", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterMovement, CrouchingEndsRunningAndSlowsTheWalk) {
  // Run stays held for the rest of the test, so the crouch has to win over a button that is still
  // down.
  Button("Run", true);
  Frame(2);
  ASSERT_TRUE(player->BehaviorState().Running);
  Axis("Vertical", -1);
  Frame(2);
  EXPECT_TRUE(player->BehaviorState().Crouching);
  EXPECT_FALSE(player->BehaviorState().Running);
  EXPECT_FLOAT_EQ(player->BehaviorParameters().MovementSpeed, 4);
}

// The ceiling's underside is at 1.08. The head circle reaches up to 0.9 + 0.25 = 1.15 and touches
// it, while the rays end at 1.05 and do not, so only the head check can keep the player down.
TEST_F(CharacterMovement, StandingUpWaitsUntilTheHeadIsClear) {
  // Above the reach of the upward rays (1.05) but inside the head circle (radius 0.25 around 0.9).
  BoxCollider2D* ceiling = Block("ceiling", {-2, 1.08f}, {2, 2});
  Axis("Vertical", -1);
  Frame(2);
  ASSERT_TRUE(player->BehaviorState().Crouching);
  Axis("Vertical", 0);
  // Several frames pass with the axis released, to show that the crouch is held and not merely
  // late in ending.
  Frame(5);
  EXPECT_TRUE(player->BehaviorState().Crouching);
  EXPECT_FALSE(player->BehaviorState().CanJump);
  EXPECT_FLOAT_EQ(player->BehaviorParameters().MovementSpeed, 4);

  ceiling->gameObject->SetActive(false);
  // One frame is enough here, since the axis has been at zero for some time and only the head
  // check was still waiting.
  Frame();
  EXPECT_FALSE(player->BehaviorState().Crouching);
  EXPECT_TRUE(player->BehaviorState().CanJump);
  EXPECT_FLOAT_EQ(player->BehaviorParameters().MovementSpeed, 8);
}

TEST_F(CharacterMovement, WithoutAHeadColliderACrouchEndsAtOnce) {
  // The ceiling is the same one that blocks standing up in the test above; with no head collider
  // there is nothing to check it with.
  player->HeadCollider = nullptr;
  Block("ceiling", {-2, 1.08f}, {2, 2});
  Axis("Vertical", -1);
  Frame(2);
  Axis("Vertical", 0);
  Frame(2);
  EXPECT_FALSE(player->BehaviorState().Crouching);
}

TEST_F(CharacterMovement, RunHeldInTheAirStartsOnLanding) {
  Body(player)->SetVerticalForce(8);
  Frame(2);
  ASSERT_FALSE(Grounded(player));
  Button("Run", true);
  // The flag is read before each step, so every airborne frame is covered. The time limit ends the
  // test if the player never lands.
  while (!Grounded(player)) {
    EXPECT_FALSE(player->BehaviorState().Running);
    Frame();
    ASSERT_LT(Time::time, 10);
  }
  Frame();  // the mapping's call after the landing step
  EXPECT_TRUE(player->BehaviorState().Running);
  EXPECT_FLOAT_EQ(player->BehaviorParameters().MovementSpeed, 16);

  Button("Run", false);
  Frame();
  EXPECT_FALSE(player->BehaviorState().Running);
  EXPECT_FLOAT_EQ(player->BehaviorParameters().MovementSpeed, 8);
}

TEST_F(CharacterMovement, RunStartWhileCrouchingIsRefusedButRunStopAlwaysRestoresTheWalk) {
  Axis("Vertical", -1);
  Frame(2);
  player->RunStart();
  EXPECT_FALSE(player->BehaviorState().Running);
  player->RunStop();
  // RunStop writes the walking speed without looking at the crouch, so 8 stands until the next
  // frame, when the axis still held down brings back 4.
  EXPECT_FLOAT_EQ(player->BehaviorParameters().MovementSpeed, 8);
  Frame();
  EXPECT_FLOAT_EQ(player->BehaviorParameters().MovementSpeed, 4);
}

TEST_F(CharacterMovement, RunningAndCrouchingInsideAVolumeWriteTheVolumesRecord) {
  BoxCollider2D* pool = Block("pool", {-3, 0}, {3, 3}, "Water", true);
  auto* volume = pool->gameObject->AddComponent<ControllerPhysicsVolume2D>();
  // 5 differs from the usual running speed of 16, so the check below can tell whose record was
  // used.
  volume->BehaviorParameters.RunSpeed = 5;
  Frame(2);
  // The addresses are compared, not the values: inside the volume the character works on the
  // volume's own record, and running writes into it.
  ASSERT_EQ(&player->BehaviorParameters(), &volume->BehaviorParameters);
  EXPECT_TRUE(player->BehaviorState().Diving);
  Button("Run", true);
  Frame(2);
  EXPECT_FLOAT_EQ(volume->BehaviorParameters.MovementSpeed, 5);
  EXPECT_FLOAT_EQ(player->DefaultBehaviorParameters.MovementSpeed, 8);

  pool->gameObject->SetActive(false);
  Frame(2);
  // Once the volume is gone the character goes back to its own record, which kept its speed of 8
  // meanwhile.
  EXPECT_EQ(&player->BehaviorParameters(), &player->DefaultBehaviorParameters);
  EXPECT_FALSE(player->BehaviorState().Diving);
}

TEST_F(CharacterMovement, APlayerPlacedMirroredStartsFacingLeftAndTurnsOnTheFirstInput) {
  CharacterBehavior* other = MakePlayer({5, 0}, {.behaviour = [](CharacterBehavior& p) {
                                          p.transform->SetLocalScale(Vector3(-1, 1, 1));
                                        }});
  Frame();
  EXPECT_FALSE(other->IsFacingRight());
  other->SetHorizontalMove(1);
  Frame();
  EXPECT_TRUE(other->IsFacingRight());
  EXPECT_FLOAT_EQ(other->transform->localScale().x, 1);
}

TEST_F(CharacterMovement, GravitySwitchKeepsTheFirstSavedValue) {
  TamberControllerParameters& physics = Body(player)->Parameters();
  player->GravityActive(false);
  // If the second call saved again, it would store the 0 left by the first and the gravity could
  // not come back.
  player->GravityActive(false);
  EXPECT_EQ(physics.Gravity, 0);
  player->GravityActive(true);
  EXPECT_FLOAT_EQ(physics.Gravity, -15);
  // Switching on when gravity is already on must not put the saved -15 over a value set since.
  physics.Gravity = -7;
  player->GravityActive(true);
  EXPECT_FLOAT_EQ(physics.Gravity, -7);
}

TEST_F(CharacterMovement, ARecordWithNoGravityGetsTheSavedOneOnTheNextFrame) {
  Body(player)->DefaultParameters.Gravity = 0;
  Frame();
  EXPECT_FLOAT_EQ(Body(player)->DefaultParameters.Gravity, -15);
}

TEST_F(CharacterMovement, LookingUpOnlyOnTheGround) {
  Axis("Vertical", 1);
  Frame(2);
  EXPECT_TRUE(player->BehaviorState().LookingUp);
  // The axis stays up during the jump, so only leaving the ground can clear the flag.
  Body(player)->SetVerticalForce(6);
  Frame(3);
  EXPECT_FALSE(player->BehaviorState().LookingUp);
}

}  // namespace
}  // namespace bb::test
