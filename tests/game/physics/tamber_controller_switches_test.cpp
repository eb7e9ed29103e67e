// Collision switches (plain and timed) and the tuning taken over inside physics volumes.
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/physics/tamber_controller_physics_volume2d.h"
#include "tests/game/physics/controller_world.h"

namespace bb::test {
namespace {

// Drives a TamberController through its collision switches and through physics volumes, and reads
// the outcome from PlatformMask, State and the address of Parameters(). The switch tests start
// from a body already standing on the ground and compare its mask with the full one from All().
// The volume tests check which parameter record a body refers to after physics steps. Steps
// advances physics, while Seconds runs whole frames for the timed routines.
class Switches : public ControllerWorld {
 protected:
  void SetUp() override {
    ControllerWorld::SetUp();
    Block("ground", {-20, -1}, {20, 0});
    body = Body("body", {0, 0});
    // The body must have registered the ground before a test begins; the first drop test asserts
    // this.
    Steps(2);
  }
  LayerMask All() const {
    return LayerMask::GetMask({"Platforms", "OneWayPlatforms", "MovingPlatforms", "MovingOneWayPlatforms"});
  }
  // Adding a half rounds to the nearest frame, so float error just under a whole count loses none:
  // 0.45 s gives 27 frames, 0.25 s gives 15.
  static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  TamberController* body = nullptr;
};

TEST_F(Switches, WakeUpAddsThePlatformMasksToTheSolidOnes) { EXPECT_EQ(body->PlatformMask.value, All().value); }

TEST_F(Switches, CollisionsOffDropsTheBodyThroughEverythingAndOnRestoresTheFullMask) {
  ASSERT_TRUE(body->State().IsGrounded());
  body->CollisionsOff();
  EXPECT_EQ(body->PlatformMask.value, 0u);
  Steps(30);
  EXPECT_FALSE(body->State().IsGrounded());
  // The ground's top is at 0, so half a unit below it is well inside the block and not a contact
  // tolerance.
  EXPECT_LT(Bottom(body), -0.5f);

  body->CollisionsOn();
  EXPECT_EQ(body->PlatformMask.value, All().value);
}

struct PartialCase {
  const char* name;
  bool oneWay;  // else the moving platforms
  // The layers that must remain after the switch, not those it removes.
  std::vector<std::string> left;
};
void PrintTo(const PartialCase& c, std::ostream* os) { *os << c.name; }

class PartialSwitch : public Switches, public ::testing::WithParamInterface<PartialCase> {};

TEST_P(PartialSwitch, RemovesOnlyItsLayersAndCollisionsOnUndoesIt) {
  auto off = [&] {
    if (GetParam().oneWay) body->CollisionsOffWithOneWayPlatforms();
    else body->CollisionsOffWithMovingPlatforms();
  };
  // Called twice, because toggling or subtracting the bits would give the right mask the first
  // time and a wrong one the second.
  off();
  EXPECT_EQ(body->PlatformMask.value, LayerMask::GetMask(GetParam().left).value);
  off();  // removing what is gone changes nothing
  EXPECT_EQ(body->PlatformMask.value, LayerMask::GetMask(GetParam().left).value);
  body->CollisionsOn();
  EXPECT_EQ(body->PlatformMask.value, All().value);
}

INSTANTIATE_TEST_SUITE_P(
    Controller, PartialSwitch,
    ::testing::Values(PartialCase{"OneWay", true,
                                  {"Platforms", "MovingPlatforms"}},
                      PartialCase{"Moving", false,
                                  {"Platforms", "OneWayPlatforms"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Switches, ATimedSwitchDoesNothingUntilStartedThenLastsItsGameTime) {
  Routine routine = body->DisableCollisions(0.5f);
  EXPECT_EQ(body->PlatformMask.value, All().value);
  // The routine runs up to its first wait inside this call, which is why the mask is already 0
  // with no frame in between.
  body->StartCoroutine(std::move(routine));
  EXPECT_EQ(body->PlatformMask.value, 0u);
  Seconds(0.45f);
  EXPECT_EQ(body->PlatformMask.value, 0u);
  Seconds(0.1f);
  EXPECT_EQ(body->PlatformMask.value, All().value);
}

TEST_F(Switches, ATimedSwitchStandsStillWhileTheGameIsPaused) {
  body->StartCoroutine(body->DisableCollisionsWithMovingPlatforms(0.2f));
  Time::timeScale = 0;
  // Sixty frames pass without game time. A switch that counted real time would have ended after
  // 0.2 s.
  Seconds(1);
  EXPECT_EQ(body->PlatformMask.value, LayerMask::GetMask({"Platforms", "OneWayPlatforms"}).value);
  Time::timeScale = 1;
  Seconds(0.25f);
  EXPECT_EQ(body->PlatformMask.value, All().value);
}

TEST_F(Switches, TheFirstTimedSwitchToEndTurnsEveryCollisionBackOn) {
  body->StartCoroutine(body->DisableCollisions(1));
  body->StartCoroutine(body->DisableCollisionsWithOneWayPlatforms(0.2f));
  // The short switch has ended and the long one still has 0.7 s to run, yet the mask is full:
  // ending restores everything and does not count the switches still open.
  Seconds(0.3f);
  EXPECT_EQ(body->PlatformMask.value, All().value);
}

class Host : public Behaviour {};

TEST_F(Switches, ATimedSwitchHostedElsewhereOutlivesItsControllerHarmlessly) {
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  // The routine belongs to the host, so destroying the body does not stop it; it must cope with a
  // missing controller when its 0.2 s are up.
  host->StartCoroutine(body->DisableCollisions(0.2f));
  Destroy(body->gameObject);
  Seconds(0.5f);
  EXPECT_EQ(Runtime::Get().routineCount(), 0u) << "the switch's routine ended with its time";
  EXPECT_TRUE(host->isActiveAndEnabled());
}

class Volumes : public ControllerWorld {
 protected:
  TamberControllerPhysicsVolume2D* Volume(Vector2 min, Vector2 max, float gravity) {
    BoxCollider2D* box = Block("water", min, max, "Water", true);
    auto* v = box->gameObject->AddComponent<TamberControllerPhysicsVolume2D>();
    v->ControllerParameters.Gravity = gravity;
    return v;
  }
};

TEST_F(Volumes, BodiesInsideShareTheVolumesRecordUntilTheyLeave) {
  TamberControllerPhysicsVolume2D* water = Volume({-5, -5}, {5, 5}, -3);
  // With a default gravity of 0 the body floats, so any pull must come from the volume.
  TamberController* a = Body("a", {-1, 0}, [](TamberController& c) { c.DefaultParameters.Gravity = 0; });
  TamberController* b = Body("b", {1, 0}, [](TamberController& c) { c.DefaultParameters.Gravity = 0; });
  Steps(1);
  // Addresses are compared, not values: bodies refer to the volume's own record, so a write
  // through one reaches the other.
  EXPECT_EQ(&a->Parameters(), &water->ControllerParameters);
  EXPECT_EQ(&b->Parameters(), &water->ControllerParameters);
  a->Parameters().Gravity = -2;
  EXPECT_FLOAT_EQ(b->Parameters().Gravity, -2);

  // The volume's gravity drives the body while inside.
  float before = b->Speed().y;
  // One step adds gravity once, at the -2 written through a and not the -3 the volume was built
  // with.
  Steps(1);
  EXPECT_NEAR(b->Speed().y, before - 2 * Time::fixedDeltaTime, 1e-5f);

  b->transform->SetPosition({20, 0, 0});
  Steps(1);
  EXPECT_EQ(&b->Parameters(), &b->DefaultParameters);
  EXPECT_EQ(&a->Parameters(), &water->ControllerParameters);
}

TEST_F(Volumes, LeavingOneOfTwoOverlappingVolumesDropsTheOverride) {
  Volume({-5, -5}, {5, 5}, -3);
  Volume({-5, -5}, {0, 5}, -4);
  TamberController* a = Body("a", {-1, 0}, [](TamberController& c) { c.DefaultParameters.Gravity = 0; });
  Steps(1);
  ASSERT_NE(&a->Parameters(), &a->DefaultParameters);
  // At x = 2 the body is out of the smaller volume, which ends at 0, but still inside the larger
  // one, which ends at 5.
  a->transform->SetPosition({2, 0, 0});
  Steps(1);
  EXPECT_EQ(&a->Parameters(), &a->DefaultParameters);
}

TEST_F(Volumes, ResetParametersChoosesTheDefaultRecordEvenInsideAVolume) {
  Volume({-5, -5}, {5, 5}, -3);
  TamberController* a = Body("a", {0, 0}, [](TamberController& c) { c.DefaultParameters.Gravity = 0; });
  Steps(1);
  a->ResetParameters();
  EXPECT_EQ(&a->Parameters(), &a->DefaultParameters);
}

TEST_F(Volumes, AVolumeThatIsDestroyedTakesItsRecordAlong) {
  TamberControllerPhysicsVolume2D* water = Volume({-5, -5}, {5, 5}, -3);
  TamberController* a = Body("a", {0, 0}, [](TamberController& c) { c.DefaultParameters.Gravity = 0; });
  Steps(1);
  ASSERT_EQ(&a->Parameters(), &water->ControllerParameters);
  // The record goes away within this call, so the body must already be back on its own before the
  // next step reads it.
  DestroyImmediate(water->gameObject);
  EXPECT_EQ(&a->Parameters(), &a->DefaultParameters);
  Steps(2);
  EXPECT_FLOAT_EQ(a->Speed().y, 0);
}

}  // namespace
}  // namespace bb::test
