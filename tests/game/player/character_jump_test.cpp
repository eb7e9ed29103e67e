// Jumps: the take-off speed, the early-release cut, air jumps by restriction, dropping through a
// one-way platform, leaving a moving platform, wall clinging and wall jumps, the ledge probe and
// the landing effect.
#include <cmath>
#include <string>

#include "engine/core/resources.h"
#include "tests/game/player/player_world.h"

namespace bb::test {
namespace {

using JumpBehavior = CharacterBehaviorParameters::JumpBehavior;

const float kJumpSpeed = std::sqrt(2 * 3.025f * 15);  // 9.526
// Below this rising speed a release no longer cuts the jump. What is left of the rise at that
// point is 15 / (2 x 15) = 0.5 units.
const float kCutThreshold = std::sqrt(15.f);          // 3.873

// Inactive objects count as well, since the name and being alive are all that is checked. The
// landing tests rely on this to add up copies of an inactive effect.
int CountAlive(const std::string& name) {
  int n = 0;
  for (auto& o : Runtime::Get().objects())
    if (o && o->alive() && o->name == name) ++n;
  return n;
}

// The tests jump in two ways. Button presses need MakeInput first and take effect in the next
// Frame, while a direct JumpStart changes the speed at once, so its result can be read before any
// frame runs.
class CharacterJump : public PlayerWorld {
 protected:
  CharacterBehavior* OnFloor(const PlayerTuning& tuning = {}) {
    Floor();
    CharacterBehavior* p = MakePlayer({0, 0}, tuning);
    // ASSERT_TRUE returns without a value and can't be used in a function that returns a pointer,
    // so a failed settle is recorded here and the test goes on.
    EXPECT_TRUE(Settle(p));
    return p;
  }
  // Calls JumpStart and says whether it took off (the take-off speed is set at once).
  static bool Jumped(CharacterBehavior* p) {
    p->JumpStart();
    return std::fabs(Speed(p).y - kJumpSpeed) < kTol;
  }
  // The same for any jump height: the take-off speed for it under gravity 15.
  static bool TookOff(CharacterBehavior* p, float height) {
    p->JumpStart();
    return std::fabs(Speed(p).y - std::sqrt(2 * height * 15)) < kTol;
  }
};

TEST_F(CharacterJump, TakeOffSpeedReachesTheJumpHeightUnderTheCurrentGravity) {
  CharacterBehavior* p = OnFloor();
  MakeInput();
  Button("Jump", true);
  Frame();
  EXPECT_NEAR(Speed(p).y, kJumpSpeed, kTol);
  EXPECT_TRUE(p->BehaviorState().Jumping);
  EXPECT_TRUE(p->BehaviorState().JustStartedJumping);
  EXPECT_FALSE(p->BehaviorState().DoubleJumping);
  EXPECT_EQ(p->BehaviorState().NumberOfJumpsLeft, 2);

  // Held, the jump rises to its height.
  float top = Feet(p);
  // The rise takes 9.526 / 15 = 0.635 s, about 38 frames, so the limit of 120 just stops a jump
  // that never turns.
  for (int i = 0; i < 120 && Speed(p).y >= 0; ++i) {
    Frame();
    top = std::max(top, Feet(p));
  }
  // Moving in steps of 0.02 s can shift the peak by about half a step's travel, 9.526 x 0.02 / 2 =
  // 0.095, which the tolerance covers.
  EXPECT_NEAR(top, 3.025f, 0.2f);
  EXPECT_FALSE(p->BehaviorState().JustStartedJumping);
}

TEST_F(CharacterJump, AnEarlyReleaseCutsTheRiseOnceTheMinimumAirTimeHasPassed) {
  CharacterBehavior* p = OnFloor();
  MakeInput();
  Button("Jump", true);
  Frame();
  const float pressed = Time::time;
  Frame(2);
  Button("Jump", false);  // 0.05 s after the jump
  float cutAt = -1;
  for (int i = 0; i < 30 && cutAt < 0; ++i) {
    Frame();
    if (Speed(p).y <= 0) {
      cutAt = Time::time - pressed;
      EXPECT_EQ(Speed(p).y, 0) << "the rise stops at once";
    } else {
      // Until the cut the player is still fast, about 8 units/s after 0.1 s, so the drop to zero
      // can't be gravity's work.
      EXPECT_GT(Speed(p).y, kCutThreshold);
    }
  }
  EXPECT_GE(cutAt, 0.1f - 1e-4f);
  // The minimum air time is 0.1 s, and the cut is seen at a frame's end, so it may show up to one
  // frame late.
  EXPECT_LE(cutAt, 0.1f + static_cast<float>(kFrame) + 1e-4f);
  // Rising for 0.117 s gives 9.526 x 0.117 - 7.5 x 0.117 x 0.117, about 1.01 units, against 3.025
  // for an uncut jump.
  EXPECT_LT(Feet(p), 1.1f);
}

// Two players jump together in one world, so the held jump serves as the measure for the released
// one.
TEST_F(CharacterJump, AReleaseAfterTheRiseHasSlowedCutsNothing) {
  Floor();
  CharacterBehavior* held = MakePlayer({0, 0});
  CharacterBehavior* released = MakePlayer({10, 0});
  ASSERT_TRUE(Settle(held));
  ASSERT_TRUE(Jumped(held));
  ASSERT_TRUE(Jumped(released));
  float topHeld = 0, topReleased = 0;
  bool let = false;
  for (int i = 0; i < 60; ++i) {
    Frame();
    // This speed is reached after (9.526 - 3.873) / 15 = 0.38 s, well past the minimum air time,
    // so the low speed is the sole reason for not cutting. The flag makes the release happen once.
    if (!let && Speed(released).y < kCutThreshold) {
      released->JumpStop();
      let = true;
    }
    topHeld = std::max(topHeld, Feet(held));
    topReleased = std::max(topReleased, Feet(released));
  }
  // Had the release never come, the two peaks would match without testing anything.
  ASSERT_TRUE(let);
  EXPECT_NEAR(topReleased, topHeld, kTol);
}

// The release comes as early as in the cut test, where the rise ends below 1.1. With the option
// off the full height must be reached.
TEST_F(CharacterJump, WithoutPressTimeProportionAnEarlyReleaseDoesNotCut) {
  CharacterBehavior* p =
      OnFloor({.behaviour = [](CharacterBehavior& c) { c.DefaultBehaviorParameters.JumpIsProportionalToThePressTime = false; }});
  ASSERT_TRUE(Jumped(p));
  Frame(2);
  p->JumpStop();
  float top = 0;
  for (int i = 0; i < 60; ++i) {
    Frame();
    top = std::max(top, Feet(p));
  }
  EXPECT_NEAR(top, 3.025f, 0.2f);
}

struct AirJumpCase {
  const char* name;
  JumpBehavior restriction;
  bool groundJump;
  int airJumps;       // air presses that take off, out of four
  // The count after the ground jump and all four air presses, starting from three.
  int jumpsLeftAfter;
};
// GoogleTest finds this by name and prints the case's label instead of its raw bytes.
void PrintTo(const AirJumpCase& c, std::ostream* os) { *os << c.name; }

class AirJumps : public CharacterJump, public ::testing::WithParamInterface<AirJumpCase> {};

TEST_P(AirJumps, FollowTheRestriction) {
  const AirJumpCase& c = GetParam();
  CharacterBehavior* p = OnFloor({.behaviour = [&](CharacterBehavior& b) {
    b.DefaultBehaviorParameters.JumpRestrictions = c.restriction;
    b.DefaultBehaviorParameters.NumberOfJumps = 3;
  }});
  EXPECT_EQ(Jumped(p), c.groundJump);
  // A player who may not jump is still on the floor, so there are no air presses to try.
  if (!c.groundJump) return;
  int air = 0;
  for (int press = 0; press < 4; ++press) {
    // Eight frames take about 2 units/s off the speed, so a refused press is not mistaken for a
    // jump that has just set 9.526. Four such waits last 0.53 s, less than the 1.27 s a single
    // jump stays up.
    Frame(8);
    ASSERT_FALSE(Grounded(p));
    if (Jumped(p)) {
      ++air;
      EXPECT_TRUE(p->BehaviorState().DoubleJumping);
    }
  }
  EXPECT_EQ(air, c.airJumps);
  EXPECT_EQ(p->BehaviorState().NumberOfJumpsLeft, c.jumpsLeftAfter);

  ASSERT_TRUE(FrameUntil([&] { return Grounded(p); }));
  Frame();
  EXPECT_EQ(p->BehaviorState().NumberOfJumpsLeft, 3);
  EXPECT_FALSE(p->BehaviorState().Jumping);
  EXPECT_FALSE(p->BehaviorState().DoubleJumping);
}

// Counting from 3: the ground jump leaves 2, two air jumps then leave 0, and four jumps without a
// limit leave 3 - 1 - 4 = -2. A refused press costs nothing, as the first row shows.
INSTANTIATE_TEST_SUITE_P(
    Restrictions, AirJumps,
    ::testing::Values(AirJumpCase{"OnGroundOnly", JumpBehavior::CanJumpOnGround, true, 0, 2},
                      AirJumpCase{"AnywhereAsOftenAsTheCount", JumpBehavior::CanJumpAnywhere, true, 2, 0},
                      AirJumpCase{"AnywhereWithoutCount", JumpBehavior::CanJumpAnywhereAnyNumberOfTimes, true, 4, -2},
                      AirJumpCase{"Never", JumpBehavior::CantJump, false, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// No jump is spent on leaving the ground here, so three of the four air presses take off, one more
// than after a ground jump. The lower floor is 29 units down to leave time for them.
TEST_F(CharacterJump, WalkingOffALedgeKeepsEveryAirJump) {
  Block("ledge", {-20, -1}, {0, 0});
  Block("below", {-20, -30}, {40, -29});
  CharacterBehavior* p = MakePlayer({-1, 0}, {.behaviour = [](CharacterBehavior& b) {
                                       b.DefaultBehaviorParameters.JumpRestrictions = JumpBehavior::CanJumpAnywhere;
                                     }});
  ASSERT_TRUE(Settle(p));
  p->SetHorizontalMove(1);
  ASSERT_TRUE(FrameUntil([&] { return !Grounded(p) && Speed(p).y < 0; }));
  int air = 0;
  for (int press = 0; press < 4; ++press) {
    Frame(8);
    if (Jumped(p)) ++air;
  }
  EXPECT_EQ(air, 3);
}

// The gap is one unit high and the head touches the ceiling at rest. A refused jump must cost no
// count and set no jumping state.
TEST_F(CharacterJump, NoJumpWithTheHeadAgainstACeiling) {
  Floor();
  Block("ceiling", {-3, 1}, {3, 2});
  CharacterBehavior* p = MakePlayer({0, 0});
  ASSERT_TRUE(Settle(p));
  ASSERT_TRUE(Body(p)->State().IsCollidingAbove);
  EXPECT_FALSE(Jumped(p));
  EXPECT_EQ(p->BehaviorState().NumberOfJumpsLeft, 3);
  EXPECT_FALSE(p->BehaviorState().Jumping);
}

TEST_F(CharacterJump, DownAndJumpDropsThroughAOneWayPlatform) {
  Floor();
  Block("plank", {-3, 2}, {3, 2.25f}, "OneWayPlatforms");
  CharacterBehavior* p = MakePlayer({0, 2.25f});
  MakeInput();
  ASSERT_TRUE(Settle(p));
  ASSERT_NEAR(Feet(p), 2.25f, kTol);
  Axis("Vertical", -1);
  Frame(2);
  const float y = p->transform->position().y;
  Button("Jump", true);
  Frame();
  // The drop starts with a nudge of 0.1 down into the plank, while the plank's layer is taken out
  // of the mask so that it no longer holds the player.
  EXPECT_NEAR(p->transform->position().y, y - 0.1f, 0.02f);
  EXPECT_LE(Speed(p).y, 0);
  EXPECT_FALSE(p->BehaviorState().Jumping);
  EXPECT_EQ(p->BehaviorState().NumberOfJumpsLeft, 3);
  EXPECT_FALSE(Body(p)->PlatformMask.Contains(Layer("OneWayPlatforms")));

  // The height condition matters, because a player still standing on the plank at 2.25 would count
  // as grounded too.
  ASSERT_TRUE(FrameUntil([&] { return Grounded(p) && Feet(p) < 1; }));
  EXPECT_NEAR(Feet(p), 0, kTol);
  // The layer must come back after the drop, or the player could never stand on such a platform
  // again.
  Frame(30);
  EXPECT_TRUE(Body(p)->PlatformMask.Contains(Layer("OneWayPlatforms")));
}

TEST_F(CharacterJump, DownAndJumpOnSolidGroundIsAnOrdinaryJump) {
  CharacterBehavior* p = OnFloor();
  p->SetVerticalMove(-1);
  Frame();
  EXPECT_TRUE(Jumped(p));
}

TEST_F(CharacterJump, JumpingOffAMovingPlatformSwitchesItsCollisionsOffBriefly) {
  Block("lift", {-3, -1}, {3, 0}, "MovingPlatforms");
  CharacterBehavior* p = MakePlayer({0, 0});
  ASSERT_TRUE(Settle(p));
  ASSERT_TRUE(Jumped(p));
  // The layer leaves the mask in the same call as the take-off, so the lift can't hold the player
  // back, and the player is well above it when the layer returns.
  EXPECT_FALSE(Body(p)->PlatformMask.Contains(Layer("MovingPlatforms")));
  Frame(5);  // 0.083 s
  EXPECT_TRUE(Body(p)->PlatformMask.Contains(Layer("MovingPlatforms")));
}

// The player starts in the air beside the wall's left face at x = 1, with 15 units to fall to the
// floor at -10, so it can slide for a long time without landing.
class WallMoves : public CharacterJump {
 protected:
  void SetUp() override {
    CharacterJump::SetUp();
    Block("wall", {1, -10}, {2, 20});
    Block("floor", {-20, -11}, {1, -10});
    p = MakePlayer({0.45f, 5}, {.behaviour = [](CharacterBehavior& b) {
                      b.DefaultBehaviorParameters.JumpRestrictions = JumpBehavior::CanJumpAnywhere;
                      // The first number is a push in units/s, but the second is a height, which
                      // the jump turns into a speed: sqrt(2 x 2 x 15) = 7.746.
                      b.DefaultBehaviorParameters.WallJumpForce = Vector2(3, 2);
                    }});
    Frame();
  }
  CharacterBehavior* p = nullptr;
};

TEST_F(WallMoves, PushingIntoAWallWhileFallingClingsAndSlowsTheFall) {
  p->SetHorizontalMove(1);
  // Half a second of free fall would reach about 7.5 units/s, while the slide settles near 1.5 x
  // 15 x 0.02 = 0.45, so the limit of 1 below separates the two clearly.
  Frame(30);
  ASSERT_TRUE(Body(p)->State().IsCollidingRight);
  EXPECT_TRUE(p->BehaviorState().WallClinging);
  // Each step keeps 0.6 of the speed: the slide settles near 1.5 x gravity x step.
  EXPECT_GT(Speed(p).y, -1);
  EXPECT_LT(Speed(p).y, 0);

  p->SetHorizontalMove(0);
  Frame(2);
  EXPECT_FALSE(p->BehaviorState().WallClinging);
  Frame(10);
  // Twelve frames without the slowing add about 15 x 0.2 = 3 units/s to the fall.
  EXPECT_LT(Speed(p).y, -2);
}

TEST_F(WallMoves, RisingAlongAWallDoesNotCling) {
  p->SetHorizontalMove(1);
  // After ten frames 10 - 15 x 0.167 = 7.5 units/s are left, so the player is still rising when
  // the state is read.
  Body(p)->SetVerticalForce(10);
  Frame(10);
  ASSERT_TRUE(Body(p)->State().IsCollidingRight);
  ASSERT_GT(Speed(p).y, 0);
  EXPECT_FALSE(p->BehaviorState().WallClinging);
}

TEST_F(WallMoves, AWallJumpPushesAwayFromTheWallAndUp) {
  p->SetHorizontalMove(1);
  Frame(30);
  ASSERT_TRUE(p->BehaviorState().WallClinging);
  const int jumps = p->BehaviorState().NumberOfJumpsLeft;
  // The wall jump adds to the speed the player has, including the slide, so the kick is measured
  // as a difference.
  const Vector2 before = Speed(p);
  p->JumpStart();
  const Vector2 kick = Speed(p) - before;
  EXPECT_NEAR(kick.x, -3, kTol);
  EXPECT_NEAR(kick.y, std::sqrt(2 * 2 * 15.f), kTol);
  EXPECT_FALSE(p->BehaviorState().WallClinging);
  EXPECT_EQ(p->BehaviorState().NumberOfJumpsLeft, jumps - 1);
  Frame(5);
  // Gravity alone leaves about 6 units/s by now. Keeping 0.6 of the speed at each step would have
  // brought it to about 1.
  EXPECT_GT(Speed(p).y, 3);  // no longer slowed
}

// A height of -3 would ask for the square root of 2 x -3 x 15 = -90, which is NaN and would spoil
// the speed from then on. The sideways push must still work.
TEST_F(WallMoves, ANonPositiveWallJumpHeightGivesNoLift) {
  p->DefaultBehaviorParameters.WallJumpForce = Vector2(3, -3);
  p->SetHorizontalMove(1);
  Frame(30);
  ASSERT_TRUE(p->BehaviorState().WallClinging);
  const Vector2 before = Speed(p);
  p->JumpStart();
  EXPECT_NEAR(Speed(p).x - before.x, -3, kTol);
  EXPECT_NEAR(Speed(p).y, before.y, kTol);
  EXPECT_FALSE(std::isnan(Speed(p).y));
}

TEST_F(CharacterJump, TheLedgeProbeLooksAheadInTheFacingDirection) {
  Block("ledge", {-20, -1}, {0, 0});
  CharacterBehavior* p = MakePlayer({-0.4f, 0});
  ASSERT_TRUE(Settle(p));
  EXPECT_TRUE(p->BehaviorState().Dangling);  // 0.7 ahead is past the edge
  // Facing left, the probe looks at -0.4 - 0.7 = -1.1, which is over the ledge.
  p->Flip();
  Frame();
  EXPECT_FALSE(p->BehaviorState().Dangling);
  // Turned back towards the edge, the probe would find the drop again, so being in the air is what
  // keeps the state off.
  p->Flip();
  Body(p)->SetVerticalForce(5);
  Frame(3);
  EXPECT_FALSE(p->BehaviorState().Dangling);  // only on the ground
}

TEST_F(CharacterJump, EachLandingLeavesOnePuff) {
  Floor();
  CharacterBehavior* p = MakePlayer({0, 3}, {.behaviour = [](CharacterBehavior& b) {
                                      // LoadTemplate gives a pointer to const and the field takes
                                      // a plain one, hence the cast.
                                      b.TouchTheGroundEffect = const_cast<GameObject*>(Resources::LoadTemplate("Effects/LandingPuff"));
                                    }});
  ASSERT_NE(p->TouchTheGroundEffect, nullptr);
  ASSERT_TRUE(FrameUntil([&] { return Grounded(p); }));
  Frame(3);
  EXPECT_EQ(CountAlive("LandingPuff(Clone)"), 1);
  Frame(30);
  EXPECT_EQ(CountAlive("LandingPuff(Clone)"), 0);  // gone after its third of a second
}

TEST_F(CharacterJump, ALandingSeenByTwoFramesStillLeavesOneEffect) {
  // A landing step stays the last step for every frame until the next one, and at 60 frames
  // against 50 steps a second some steps are followed by two frames. Hops of varied length land
  // in every phase.
  Floor();
  GameObject* dust = GameObject::Create("Dust");
  dust->SetActive(false);  // its copies stay, to be counted
  CharacterBehavior* p = MakePlayer({0, 0}, {.behaviour = [&](CharacterBehavior& b) { b.TouchTheGroundEffect = dust; }});
  ASSERT_TRUE(FrameUntil([&] { return Grounded(p); }));
  Frame(2);
  // The landing after the spawn already left one copy, and the copies add up from hop to hop.
  int landings = 1;
  for (int hop = 0; hop < 12; ++hop) {
    // Heights from 0.2 to 0.75 keep the player up for about 0.33 to 0.63 s. Jumped expects the
    // default height, so TookOff is given this one.
    p->DefaultBehaviorParameters.JumpHeight = 0.2f + 0.05f * static_cast<float>(hop);
    ASSERT_TRUE(TookOff(p, p->DefaultBehaviorParameters.JumpHeight));
    // Without first waiting to leave the ground, the next wait could end at once on the grounded
    // state from before the hop.
    ASSERT_TRUE(FrameUntil([&] { return !Grounded(p); }));
    ASSERT_TRUE(FrameUntil([&] { return Grounded(p); }));
    ++landings;
    // The second frame may follow the same landing step as the first, which is where a double
    // effect would show.
    Frame(2);
    EXPECT_EQ(CountAlive("Dust(Clone)"), landings) << "hop " << hop;
  }
}

}  // namespace
}  // namespace bb::test
