// The trampoline throws a falling player high and leaves a walking or rising one alone.
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "game/physics/tramp_oline.h"
#include "tests/game/player/player_world.h"

namespace bb::test {
namespace {

class Trampoline : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    Floor();
    // A pad on the floor, its top at 0.5.
    BoxCollider2D* box = Block("trampoline", {-0.5f, 0}, {0.5f, 0.5f});
    animator = box->gameObject->AddComponent<Animator>();
    animator->SetController(Resources::Load<AnimatorController>("Animations/World1/Trampoline"));
    pad = box->gameObject->AddComponent<TrampOline>();
    pad->PlayerMask = LayerMask::GetMask({"Player"});
  }
  TrampOline* pad = nullptr;
  Animator* animator = nullptr;
};

TEST_F(Trampoline, AFallingPlayerIsThrownUpWithTheBoostHeightsSpeed) {
  ASSERT_NE(animator->runtimeAnimatorController, nullptr);
  CharacterBehavior* p = MakePlayer({0, 4});
  float launch = 0;
  for (int i = 0; i < 120 && launch == 0; ++i) {
    Frame();
    if (Speed(p).y > 20) launch = Speed(p).y;
  }
  EXPECT_NEAR(launch, std::sqrt(40 * 2 * 15.f), 1e-3f);  // 34.641
  EXPECT_NEAR(launch, 34.641f, 1e-3f);
  EXPECT_TRUE(animator->IsTriggerSet("Bounce"));
}

TEST_F(Trampoline, WalkingOverItsTopThrowsNothing) {
  Block("step", {-10, 0}, {-0.5f, 0.5f});
  CharacterBehavior* p = MakePlayer({-3, 0.5f});
  ASSERT_TRUE(Settle(p));
  p->SetHorizontalMove(1);
  ASSERT_TRUE(FrameUntil([&] { return X(p) > 0; }));
  Frame(10);
  EXPECT_LT(Speed(p).y, 1);
  EXPECT_FALSE(animator->IsTriggerSet("Bounce"));
}

TEST_F(Trampoline, APlayerRisingPastFromBelowIsNotThrown) {
  // No pad body in the way: a pad above the player's head, on a layer the player does not stand on.
  pad->gameObject->layer = Layer("Default");
  pad->transform->SetPosition(Vector3(0, 3.25f, 0));
  CharacterBehavior* p = MakePlayer({0, 0});
  ASSERT_TRUE(Settle(p));
  Body(p)->SetVerticalForce(12);
  float top = 0;
  for (int i = 0; i < 90 && Speed(p).y > 0; ++i) {
    Frame();
    EXPECT_LT(Speed(p).y, 12);
    top = std::max(top, Feet(p));
  }
  EXPECT_GT(top, 3.5f);  // its feet went up past the pad's top
  EXPECT_FALSE(animator->IsTriggerSet("Bounce"));
  // Coming back down onto it, it bounces.
  ASSERT_TRUE(FrameUntil([&] { return Speed(p).y > 20; }, 120));
}

TEST_F(Trampoline, OnlyBodiesOfThePlayersMaskBounce) {
  pad->PlayerMask = LayerMask::GetMask({"Enemies"});
  CharacterBehavior* p = MakePlayer({0, 4});
  for (int i = 0; i < 120; ++i) {
    Frame();
    ASSERT_LT(Speed(p).y, 1);
  }
  EXPECT_TRUE(Grounded(p));
}

}  // namespace
}  // namespace bb::test
