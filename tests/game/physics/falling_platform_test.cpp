// A platform that drops away once the player touches it.
#include "engine/core/time.h"
#include "game/physics/fall_down.h"
#include "game/physics/platform_gravity.h"
#include "tests/game/physics/controller_world.h"

namespace bb::test {
namespace {

class FallingPlatform : public ControllerWorld {
 protected:
  void SetUp() override {
    ControllerWorld::SetUp();
    // The block spans -0.5 to 0 in y, so the object's centre, which Y() reads, starts at -0.25.
    BoxCollider2D* box = Block("falling", {-1.5f, -0.5f}, {1.5f, 0}, "Platforms", true);
    fall = box->gameObject->AddComponent<FallDown>();
    fall->speedFall = 12;
    box->gameObject->AddComponent<PlatformGravity>();
  }
  float Y() const { return fall->transform->position().y; }
  FallDown* fall = nullptr;
};

TEST_F(FallingPlatform, AnEnemyStandingOnItDoesNotSetItOff) {
  TamberController* enemy = Body("enemy", {0, 2});
  Frames(120);
  // Being grounded shows that the enemy really landed; without it the unset flag could just mean
  // that nothing touched the platform.
  EXPECT_TRUE(enemy->State().IsGrounded());
  EXPECT_FALSE(fall->_isFalled);
  EXPECT_FLOAT_EQ(Y(), -0.25f);
}

TEST_F(FallingPlatform, ThePlayerSetsItOffAndItIsSwitchedOffBelowTheLevel) {
  TamberController* player = PlayerBody({0, 2});
  int frames = 0;
  while (!fall->_isFalled && frames < 120) {
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(fall->_isFalled);
  EXPECT_TRUE(player->State().IsGrounded() || player->State().JustGotGrounded);

  const float before = Y();
  Frames(1);
  EXPECT_NEAR(Y(), before - 12 * static_cast<float>(kFrame), 1e-4f);

  // The count carries on from the landing loop, so 600 bounds both together and a platform that
  // stays active ends in a failure, not a hang.
  while (fall->gameObject->activeSelf() && frames < 600) {
    // It is switched off only once below -25, so while active it can be past that by one frame's
    // fall at most.
    ASSERT_GE(Y(), -25 - 12 * static_cast<float>(kFrame) - 1e-3f);
    Frames(1);
    ++frames;
  }
  EXPECT_FALSE(fall->gameObject->activeSelf());
  EXPECT_LT(Y(), -25);
}

TEST_F(FallingPlatform, FallingIsAlongTheObjectsOwnDownwardAxis) {
  // Half a turn about z points the object's own down at the world's up, so six frames of falling
  // raise it.
  fall->transform->SetLocalEulerAngles({0, 0, 180});
  fall->Fall();
  Frames(6);
  EXPECT_NEAR(Y(), -0.25f + 12 * 6 * static_cast<float>(kFrame), 1e-3f);
  EXPECT_TRUE(fall->gameObject->activeSelf());
}

}  // namespace
}  // namespace bb::test
