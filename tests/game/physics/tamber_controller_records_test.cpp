/*
 * Checks the records behind a walking body: the flags that describe its last step, the parameters
 * that limit its movement, and the volume component that holds a parameter set of its own. The
 * state and parameter tests work on plain objects and run no steps. The volume tests follow the
 * parameters from JSON through ObjectReader into a component and then into a copy of its tree.
 * Fields the JSON leaves out keep the defaults, so a changed default also reaches volumes that do
 * not name it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/reflection.h"
#include "engine/core/resources.h"
#include "game/physics/tamber_controller_parameters.h"
#include "game/physics/tamber_controller_physics_volume2d.h"
#include "game/physics/tamber_controller_state.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

// A fresh state is not the same as a reset one: IsFalling starts false here, while Reset turns it
// on.
TEST(TamberControllerState, AFreshStateIsNeitherGroundedNorColliding) {
  TamberControllerState s;
  EXPECT_FALSE(s.IsGrounded());
  EXPECT_FALSE(s.HasCollisions());
  EXPECT_FALSE(s.IsFalling);
  EXPECT_EQ(s.SlopeAngle, 0.f);
}

// Every flag checked for clearing is set first, so a false afterwards is Reset's doing. IsFalling
// is left unset, so its true also comes from Reset. The side below survives, and with it
// IsGrounded and HasCollisions.
TEST(TamberControllerState, ResetClearsTheStepsFindingsButKeepsTheGround) {
  TamberControllerState s;
  s.IsCollidingLeft = s.IsCollidingRight = s.IsCollidingAbove = s.IsCollidingBelow = true;
  s.SlopeAngleOK = s.JustGotGrounded = s.OnAMovingPlatform = true;
  s.WasGroundedLastFrame = s.WasTouchingTheCeilingLastFrame = true;
  s.SlopeAngle = 30;
  s.Reset();
  EXPECT_FALSE(s.IsCollidingLeft);
  EXPECT_FALSE(s.IsCollidingRight);
  EXPECT_FALSE(s.IsCollidingAbove);
  EXPECT_FALSE(s.SlopeAngleOK);
  EXPECT_FALSE(s.JustGotGrounded);
  EXPECT_TRUE(s.IsFalling);
  EXPECT_EQ(s.SlopeAngle, 0.f);
  EXPECT_TRUE(s.IsCollidingBelow);
  EXPECT_TRUE(s.OnAMovingPlatform);
  EXPECT_TRUE(s.WasGroundedLastFrame);
  EXPECT_TRUE(s.WasTouchingTheCeilingLastFrame);
  EXPECT_TRUE(s.IsGrounded());
  EXPECT_TRUE(s.HasCollisions());
}

struct SideCase {
  const char* name;
  // A pointer to member, so one test body can set a different flag in each case.
  bool TamberControllerState::*side;
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class HasCollisionsEach : public ::testing::TestWithParam<SideCase> {};

// A fresh state has no collisions, so the true result can come only from the one flag set here.
TEST_P(HasCollisionsEach, AnyOneSideIsEnough) {
  TamberControllerState s;
  s.*GetParam().side = true;
  EXPECT_TRUE(s.HasCollisions());
}

INSTANTIATE_TEST_SUITE_P(Sides, HasCollisionsEach,
                         ::testing::Values(SideCase{"Right", &TamberControllerState::IsCollidingRight},
                                           SideCase{"Left", &TamberControllerState::IsCollidingLeft},
                                           SideCase{"Above", &TamberControllerState::IsCollidingAbove},
                                           SideCase{"Below", &TamberControllerState::IsCollidingBelow}),
                         [](const ::testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

// Sides print as True or False, an unset slope flag as a dash, and the angle without trailing
// zeros. The whole string is compared, so a change in order or spacing fails too.
TEST(TamberControllerState, TextForm) {
  TamberControllerState s;
  s.IsCollidingRight = true;
  s.IsCollidingBelow = true;
  s.SlopeAngle = 26.5f;
  EXPECT_EQ(s.ToString(), "(controller: r:True l:False a:False b:True down-slope:- up-slope:- angle: 26.5");
}

// The gravity of -15 is also what the riding tests expect back once a body leaves its platform.
TEST(TamberControllerParameters, Defaults) {
  TamberControllerParameters p;
  EXPECT_EQ(p.MaxVelocity, Vector2(200, 200));
  EXPECT_EQ(p.MaximumSlopeAngle, 45.f);
  EXPECT_EQ(p.Gravity, -15.f);
  EXPECT_EQ(p.SpeedAccelerationOnGround, 20.f);
  EXPECT_EQ(p.SpeedAccelerationInAir, 5.f);
  EXPECT_EQ(p.Physics2DPushForce, 2.f);
  EXPECT_TRUE(p.DrawRaycastsGizmos);
}

class PhysicsVolumeTemplate : public RuntimeTest {};

TEST_F(PhysicsVolumeTemplate, LevelDataFillsTheVolumesRecordAndCopiesCarryIt) {
  // A water volume that only changes gravity and the speed cap; the rest keeps its defaults.
  auto j = nlohmann::json::parse(R"({
    "name": "Water",
    "components": [{"type": "TamberControllerPhysicsVolume2D",
                    "ControllerParameters": {"Gravity": -4, "MaxVelocity": [3, 2]}}]
  })");
  std::string error;
  std::optional<ObjectTree> read = ObjectReader::Read(j, "water.json", &error);
  // Stops here with the reader's message, since an empty optional must not be dereferenced below.
  ASSERT_TRUE(read) << error;
  ObjectTree tree = std::move(*read);
  auto* volume = tree.root()->GetComponent<TamberControllerPhysicsVolume2D>();
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->ControllerParameters.Gravity, -4.f);
  EXPECT_EQ(volume->ControllerParameters.MaxVelocity, Vector2(3, 2));
  // Not named in the JSON, so 45 shows that reading a partial record leaves the other fields at
  // their defaults.
  EXPECT_EQ(volume->ControllerParameters.MaximumSlopeAngle, 45.f);
  ObjectTree copy = CopyTree(tree.root());
  auto* copied = copy.root()->GetComponent<TamberControllerPhysicsVolume2D>();
  EXPECT_EQ(copied->ControllerParameters.Gravity, -4.f);
  // Equal values at different addresses: the copy has a record of its own, so changing one volume
  // does not alter the other.
  EXPECT_NE(&copied->ControllerParameters, &volume->ControllerParameters);
}

// A misspelt name must fail, or the volume would quietly keep the default gravity of -15 instead
// of -4.
TEST_F(PhysicsVolumeTemplate, AnUnknownParameterIsALoadError) {
  auto j = nlohmann::json::parse(R"({"name": "Water", "components": [{"type": "TamberControllerPhysicsVolume2D",
                                     "ControllerParameters": {"Gravitee": -4}}]})");
  std::string error;
  EXPECT_FALSE(ObjectReader::Read(j, "water.json", &error));
  // The message leads from the outside in, through file, object, component and field to the
  // unknown name, so the faulty entry can be found in the level data.
  EXPECT_EQ(error, "water.json: object 'Water', component 'TamberControllerPhysicsVolume2D', field "
                   "'ControllerParameters': unknown field 'Gravitee' of TamberControllerParameters");
}

}  // namespace
}  // namespace bb::test
