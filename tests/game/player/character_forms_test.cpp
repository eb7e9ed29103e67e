// The player's forms, shield, damage and death, traps and the hidden passages, in small levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics2d/physics2d.h"
#include "engine/platform/log.h"
#include "tests/game/flow/flow_world.h"

namespace bb::test {
namespace {

using STATE = CharacterBehavior::STATE;

class CharacterForms : public FlowWorld {
 protected:
  Animator* Anim() const { return player->GetComponent<Animator>(); }
  float Mushroom() const { return Anim()->GetLayerWeight(1); }
  float Fire() const { return Anim()->GetLayerWeight(2); }
  static bool HazardsPassThrough() {
    return Physics2D::GetIgnoreLayerCollision(9, 12) && Physics2D::GetIgnoreLayerCollision(9, 13);
  }
};

// Each form takes effect at once, is protected for 1 s, and shows its look when the second is up.
TEST_F(CharacterForms, EveryFormChangeIsProtectedForOneSecondThenShowsItsLook) {
  Build();
  struct Case {
    const char* name;
    void (CharacterBehavior::*change)();
    STATE form;
    float mushroom, fire;
  };
  const Case cases[] = {{"mushroom", &CharacterBehavior::GetMushRoom, STATE::MUSHROOM, 1, 0},
                        {"flower", &CharacterBehavior::GetFlower, STATE::FLOWER, 0, 1},
                        {"normal", &CharacterBehavior::RevertToNormal, STATE::NORMAL, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (player->*c.change)();
    EXPECT_EQ(player->currentState, c.form);
    EXPECT_TRUE(player->hidenState);
    Seconds(0.9f);
    EXPECT_TRUE(player->hidenState) << "still protected just before the second is up";
    Seconds(0.2f);
    EXPECT_FALSE(player->hidenState);
    EXPECT_FLOAT_EQ(Mushroom(), c.mushroom);
    EXPECT_FLOAT_EQ(Fire(), c.fire);
  }
}

TEST_F(CharacterForms, TheFlowerLightsTheFireButtonAndSaysSo) {
  Build();
  Log::BeginCapture();
  player->GetFlower();
  EXPECT_EQ(ui->fireButton->color, ui->highColor);
  Seconds(1.1f);
  const std::vector<std::string> lines = Log::EndCapture();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Change Flower"), lines.end());
  player->RevertToNormal();
  EXPECT_EQ(ui->fireButton->color, ui->normalColor);
}

// Losing the flower while the fire button still blinks leaves it in the normal colour.
TEST_F(CharacterForms, TheFireButtonEndsInTheNormalColourWhenTheFlowerIsLostDuringItsBlink) {
  Build();
  player->GetFlower();
  Seconds(1.5f);
  player->RevertToNormal();
  Seconds(3);
  EXPECT_EQ(ui->fireButton->color, ui->normalColor);
  player->GetFlower();
  Seconds(0.15f);
  player->GetFlower();  // a second flower mid-blink starts over from the lit colour
  Seconds(3.5f);
  EXPECT_EQ(ui->fireButton->color, ui->highColor);
}

// No form looks at the one before it: a mushroom in the fire form gives the mushroom form, and the
// fire button keeps the colour the flower gave it.
TEST_F(CharacterForms, AMushroomInTheFireFormGivesTheMushroomForm) {
  Build();
  player->GetFlower();
  Seconds(4);  // the button's blink is over
  player->GetMushRoom();
  Seconds(1.1f);
  EXPECT_EQ(player->currentState, STATE::MUSHROOM);
  EXPECT_FLOAT_EQ(Mushroom(), 1);
  EXPECT_FLOAT_EQ(Fire(), 0);
  EXPECT_EQ(ui->fireButton->color, ui->highColor);
}

// Two changes within a second: the first to finish clears the protection, the last sets the look.
TEST_F(CharacterForms, TwoQuickChangesEndOnTheLastLook) {
  Build();
  player->GetMushRoom();
  Seconds(0.5f);
  player->GetFlower();
  Seconds(0.6f);
  EXPECT_FALSE(player->hidenState) << "cleared by the first change's second";
  Seconds(0.5f);
  EXPECT_EQ(player->currentState, STATE::FLOWER);
  EXPECT_FLOAT_EQ(Mushroom(), 0);
  EXPECT_FLOAT_EQ(Fire(), 1);
}

TEST_F(CharacterForms, TheTenthHitOfTenInTheNormalFormIsFatal) {
  Build();
  ASSERT_EQ(player->Health(), 100);
  for (int hit = 1; hit <= 9; ++hit) {
    player->TakeDamage(10, nullptr);
    Seconds(0.6f);
  }
  EXPECT_EQ(player->Health(), 10);
  EXPECT_FALSE(Dead());
  EXPECT_EQ(GameManager::_heart, 2);
  player->TakeDamage(10, nullptr);
  EXPECT_TRUE(Dead());
  EXPECT_EQ(GameManager::_heart, 1);
  EXPECT_EQ(ui->lifeText->text, "x1");
}

// A hit far beyond the health left is still one death, not an overflow.
TEST_F(CharacterForms, AnEnormousHitKillsOnce) {
  Build();
  player->TakeDamage(std::numeric_limits<int>::max(), nullptr);
  player->TakeDamage(std::numeric_limits<int>::max(), nullptr);
  EXPECT_TRUE(Dead());
  EXPECT_EQ(player->Health(), 0);
}

TEST_F(CharacterForms, AHitLetsThePlayersLayerPassTheHazardsForHalfASecond) {
  Build();
  player->TakeDamage(10, nullptr);
  EXPECT_TRUE(HazardsPassThrough());
  Seconds(0.45f);
  EXPECT_TRUE(HazardsPassThrough());
  Seconds(0.1f);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 12));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 13));
}

TEST_F(CharacterForms, TwoStarsTenSecondsApartEndTwentySecondsAfterTheFirst) {
  Build();
  player->GetShield();
  Seconds(10);
  player->GetShield();
  Seconds(9.9f);
  EXPECT_TRUE(player->hasShield);
  Seconds(0.2f);
  EXPECT_FALSE(player->hasShield) << "the second star does not extend the first";
}

// A trap kills whatever protects the player.
TEST_F(CharacterForms, ATrapKillsUnderTheShieldAndDuringATransition) {
  Build();
  player->GetShield();
  player->GetMushRoom();
  Trap({6, 0.5f});
  MakeInput();
  Axis("Horizontal", 1);
  ASSERT_TRUE(FrameUntil([this] { return Dead(); }, 120));
  EXPECT_TRUE(player->hasShield);
  EXPECT_EQ(GameManager::_heart, 1);
}

// Death: collisions off, a straight hop at 20 units/s, and the character drops through the floor.
TEST_F(CharacterForms, KillHopsUpAndFallsThroughTheFloor) {
  Build({.below = PlayerBounds::BoundsBehavior::Nothing});
  const float y0 = player->transform->position().y;
  player->Kill();
  EXPECT_TRUE(Dead());
  EXPECT_FALSE(player->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_FLOAT_EQ(Speed(player).y, 20);
  EXPECT_TRUE(Anim()->GetBool("Die"));
  Seconds(0.3f);
  EXPECT_GT(player->transform->position().y, y0);
  EXPECT_TRUE(FrameUntil([&] { return player->transform->position().y < y0 - 3; })) << "falls through the floor";
}

TEST_F(CharacterForms, ADiveEndsWithDeath) {
  Build();
  player->BehaviorState().Diving = true;
  player->Kill();
  EXPECT_FALSE(player->BehaviorState().Diving);
}

TEST_F(CharacterForms, RespawnTurnsTheCharacterRightAndRefillsItsHealth) {
  Build();
  player->Flip();
  ASSERT_FALSE(player->IsFacingRight());
  player->TakeDamage(30, nullptr);
  player->Kill();
  player->RespawnAt(Vector3(8, 3, 0));
  EXPECT_TRUE(player->IsFacingRight());
  EXPECT_FALSE(Dead());
  EXPECT_TRUE(player->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_EQ(player->transform->position(), Vector3(8, 3, 0));
  EXPECT_EQ(player->Health(), 100);
  EXPECT_FALSE(Anim()->GetBool("Die"));
}

TEST_F(CharacterForms, GiveHealthStopsAtTheMaximum) {
  Build();
  player->TakeDamage(30, nullptr);
  player->GiveHealth(10, nullptr);
  EXPECT_EQ(player->Health(), 80);
  player->GiveHealth(std::numeric_limits<int>::max(), nullptr);
  EXPECT_EQ(player->Health(), 100);
}

TEST_F(CharacterForms, TheGateHidesThePlayer) {
  Build();
  player->FinishLevel();
  EXPECT_FALSE(player->gameObject->activeSelf());
}

// ---- hidden passages ----------------------------------------------------------------------------

class Passages : public CharacterForms {
 protected:
  void SetUp() override {
    CharacterForms::SetUp();
    // The descent from the floor here goes 10 units down, past the bottom edge of the bounds.
    Build({.below = PlayerBounds::BoundsBehavior::Nothing});
    LevelLoad* level = GameManager::_levelLoad.get();
    level->fallPosition = Vector3(200, 4, 0);
    level->spawnPosition = Vector3(40, 1, 0);
    w = camera->CameraBounds().size().x;
  }
  // Walks onto the marker at x and stops there.
  void StandOn(float x) {
    Place({x, 0});
    Settle(player);
  }
  void GoDown() {
    Button("Down", true);
    Frame();
    Button("Down", false);
  }
  SpriteRenderer* Sprite() const { return player->GetComponent<SpriteRenderer>(); }
  float w = 0;
};

TEST_F(Passages, GoingDownOutsideAMarkerDoesNothing) {
  MakeInput();
  StandOn(12);
  const Vector3 at = player->transform->position();
  GoDown();
  Frame(10);
  EXPECT_FALSE(player->goThrough);
  EXPECT_EQ(player->transform->position().x, at.x);
}

TEST_F(Passages, ThePassageTripBothWays) {
  MakeInput();
  Passage({12.4f, 0.5f}, HiddenObject::TYPE::ENTER);
  StandOn(12);
  ASSERT_TRUE(player->canGoThrough);
  const float y0 = player->transform->position().y;
  GoDown();
  EXPECT_TRUE(player->goThrough);
  EXPECT_EQ(Sprite()->sortingOrder, -1) << "behind the pipe";
  Seconds(1);
  EXPECT_FLOAT_EQ(player->transform->position().x, 12.4f) << "centred on the marker";
  EXPECT_NEAR(player->transform->position().y, y0 - 5, 0.2f);
  Seconds(1.05f);
  // Arrived: the camera shows the arrival point 3.8 units right of the view's left edge, and
  // follows since the way back is more than a screen away.
  EXPECT_FALSE(player->goThrough);
  EXPECT_EQ(Sprite()->sortingOrder, 1);
  EXPECT_FLOAT_EQ(CameraX(), 200 + w / 2 - 3.8f);
  EXPECT_TRUE(camera->FollowsPlayer());
  Settle(player);
  EXPECT_NEAR(X(player), 200, 1e-3f);

  Passage({203, 0.5f}, HiddenObject::TYPE::EXIT);
  StandOn(203);
  ASSERT_TRUE(player->canGoThrough);
  GoDown();
  ASSERT_TRUE(FrameUntil([this] { return !player->goThrough; }, 130));
  EXPECT_FLOAT_EQ(CameraX(), 40 + w / 2 - 3.8f);
  EXPECT_TRUE(camera->FollowsPlayer());
  EXPECT_EQ(player->transform->position(), Vector3(40, 6, 0)) << "dropped in 5 units above the return point";
  EXPECT_EQ(Sprite()->sortingOrder, 1) << "stays at 1 after the trip";
}

TEST_F(Passages, PressingDownAgainOnTheWayDownStartsNoSecondDescent) {
  MakeInput();
  Passage({12, 0.5f}, HiddenObject::TYPE::ENTER);
  StandOn(12);
  GoDown();
  Frame(2);
  GoDown();
  ASSERT_TRUE(FrameUntil([this] { return !player->goThrough; }, 130));
  const Vector3 arrived = player->transform->position();
  EXPECT_NEAR(arrived.x, 200, 1e-3f);
  Frame(20);
  EXPECT_NEAR(X(player), 200, 1e-3f) << "not pulled back to the pipe";
  EXPECT_FALSE(player->goThrough);
}

TEST_F(Passages, ABonusAreaWithinAScreenOfTheWayBackKeepsTheCameraStill) {
  MakeInput();
  GameManager::_levelLoad.get()->fallPosition = Vector3(40 + w - 1, 4, 0);
  Passage({12, 0.5f}, HiddenObject::TYPE::ENTER);
  StandOn(12);
  GoDown();
  Seconds(2.1f);
  EXPECT_FALSE(camera->FollowsPlayer());
}

TEST_F(Passages, LeavingTheMarkerForgetsIt) {
  Passage({12, 0.5f}, HiddenObject::TYPE::ENTER);
  StandOn(12);
  ASSERT_TRUE(player->canGoThrough);
  StandOn(16);
  EXPECT_FALSE(player->canGoThrough);
}

}  // namespace
}  // namespace bb::test
