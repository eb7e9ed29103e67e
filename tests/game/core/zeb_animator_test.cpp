/*
 * Checks the ZebAnimator helpers, which set an animator's parameter only when its controller has
 * one of that name and kind. The fixture builds a controller with a parameter of each kind, gives
 * it to an animator and captures the log for the length of the test. TearDown then demands an
 * empty log, so each test also proves that no call reached the animator with a bad name. A test
 * that expects a complaint must therefore end the capture itself and begin a new one.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "game/core/zeb_animator.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

using Kind = AnimatorControllerParameterType;

class ZebAnimatorTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    controller.parameters = {{"Off", Kind::Float}, {"Grounded", Kind::Bool}, {"Form", Kind::Int},
                             {"Jump", Kind::Trigger}, {"Speed", Kind::Float}};
    animator = GameObject::Create("block")->AddComponent<Animator>();
    animator->SetController(&controller);
    // Begun last, so that only what the test body logs is counted.
    Log::BeginCapture();
  }
  void TearDown() override {
    // None of these calls may fall through to the animator's own complaint about a bad name.
    EXPECT_TRUE(Log::EndCapture().empty());
    RuntimeTest::TearDown();
  }
  // The animator is given this object's address, so it is a member and lives as long as the test;
  // tests may also edit its list.
  AnimatorController controller;
  Animator* animator = nullptr;
};

struct KindCase {
  const char* name;
  Kind kind;
  bool found;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

std::string CaseName(const ::testing::TestParamInfo<KindCase>& info) {
  static const char* const kinds[] = {"Float", "Int", "Bool", "Trigger"};
  // The enum value is the index, so the names must stand in the order of the enumerators, whose
  // values must run from 0 to 3. Form with Kind::Int becomes "FormAsInt".
  return std::string(info.param.name) + "As" + kinds[int(info.param.kind)];
}

// ZebAnimatorTest is already a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second ::testing::Test base.
class HasParameterOfTypeCases : public ZebAnimatorTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(HasParameterOfTypeCases, NeedsTheExactNameAndKind) {
  EXPECT_EQ(ZebAnimator::HasParameterOfType(animator, GetParam().name, GetParam().kind), GetParam().found);
}

// Each wrong-kind case uses a name that does exist, so a lookup by name alone would fail here.
// "off" shows that case matters.
INSTANTIATE_TEST_SUITE_P(Parameters, HasParameterOfTypeCases,
                         ::testing::Values(KindCase{"Off", Kind::Float, true}, KindCase{"Off", Kind::Bool, false},
                                           KindCase{"off", Kind::Float, false}, KindCase{"Form", Kind::Int, true},
                                           KindCase{"Form", Kind::Float, false}, KindCase{"Jump", Kind::Trigger, true},
                                           KindCase{"Jump", Kind::Bool, false}, KindCase{"Missing", Kind::Bool, false}),
                         CaseName);

TEST_F(ZebAnimatorTest, SetsOnlyParametersOfTheRightKind) {
  ZebAnimator::UpdateAnimatorBool(animator, "Off", true);      // "Off" is a float here
  ZebAnimator::UpdateAnimatorBool(animator, "Missing", true);  // not there at all
  EXPECT_EQ(animator->GetFloat("Off"), 0.f);
  ZebAnimator::UpdateAnimatorBool(animator, "Grounded", true);
  ZebAnimator::UpdateAnimatorFloat(animator, "Speed", 3.5f);
  // Form is an int and Speed a float, so this call and the one that sets Speed to 7 must change
  // nothing: the values read below are the 2 and the 3.5 from the matching setters.
  ZebAnimator::UpdateAnimatorFloat(animator, "Form", 3.5f);
  ZebAnimator::UpdateAnimatorInteger(animator, "Form", 2);
  ZebAnimator::UpdateAnimatorInteger(animator, "Speed", 7);
  ZebAnimator::SetAnimatorTrigger(animator, "Grounded");
  ZebAnimator::SetAnimatorTrigger(animator, "Jump");
  EXPECT_TRUE(animator->GetBool("Grounded"));
  EXPECT_EQ(animator->GetFloat("Speed"), 3.5f);
  EXPECT_EQ(animator->GetInteger("Form"), 2);
  EXPECT_TRUE(animator->IsTriggerSet("Jump"));
}

// A name a controller gives two parameters: the setters act on the first, and only when it has
// their kind; a later one of the right kind makes the call the setter's complaint, not a set.
TEST_F(ZebAnimatorTest, ANameGivenTwiceIsTheFirstOnes) {
  controller.parameters = {{"Twice", Kind::Float}, {"Twice", Kind::Bool}, {"Once", Kind::Int}};
  animator->SetController(&controller);
  ZebAnimator::UpdateAnimatorFloat(animator, "Twice", 2.5f);
  EXPECT_EQ(animator->GetFloat("Twice"), 2.5f);
  EXPECT_TRUE(Log::EndCapture().empty());
  Log::BeginCapture();
  // The list does hold a Bool called "Twice", so the helper's check passes and the call goes on to
  // the animator, which finds the Float first and logs one complaint.
  ZebAnimator::UpdateAnimatorBool(animator, "Twice", true);
  EXPECT_EQ(Log::EndCapture().size(), 1u);
  // Opens a new capture for TearDown to end, since the one with the expected complaint is over.
  Log::BeginCapture();
  EXPECT_EQ(animator->GetFloat("Twice"), 2.5f);
  ZebAnimator::UpdateAnimatorInteger(animator, "Once", 4);
  EXPECT_EQ(animator->GetInteger("Once"), 4);
}

TEST_F(ZebAnimatorTest, AnAnimatorWithoutAControllerIsLeftAlone) {
  auto* bare = GameObject::Create("bare")->AddComponent<Animator>();
  ZebAnimator::UpdateAnimatorBool(bare, "Grounded", true);
  ZebAnimator::SetAnimatorTrigger(bare, "Jump");
  EXPECT_FALSE(ZebAnimator::HasParameterOfType(bare, "Grounded", Kind::Bool));
}

TEST_F(ZebAnimatorTest, TheParameterListIsReadAnewEachTime) {
  EXPECT_FALSE(ZebAnimator::HasParameterOfType(animator, "Dead", Kind::Bool));
  controller.parameters.push_back({"Dead", Kind::Bool});
  // The controller is handed over again after its list has grown; the lookup must then find the
  // name it missed before.
  animator->SetController(&controller);
  EXPECT_TRUE(ZebAnimator::HasParameterOfType(animator, "Dead", Kind::Bool));
}

}  // namespace
}  // namespace bb::test
