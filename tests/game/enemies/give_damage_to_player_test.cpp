// Contact damage: what the player's touch does in each form, the push away from the enemy, and the
// knock-out death that blocks, shells and the shield use.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/enemy_contact.h"
#include "tests/game/enemies/enemy_world.h"

namespace bb::test {
namespace {

// One row of the push table: the relative velocity handed to KnockbackForce and the force expected
// back. The rows fit x times -5, held between 10 and 20 in size, and y times -2, capped at 15. So
// (-3, 4) gives (15, -8) untouched, (-1, 0) would give 5 and is raised to 10, and a fall of (0,
// -10) would give 20 and is cut to 15.
struct PushCase {
  const char* name;
  Vector2 relativeVelocity;
  Vector2 force;
};

// The name becomes part of the test's name, so each row needs a unique one made of letters and
// digits.
std::string PushName(const ::testing::TestParamInfo<PushCase>& info) { return info.param.name; }
// gtest finds this through argument-dependent lookup and prints a failing row by its name instead
// of as raw bytes.
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class KnockbackCases : public ::testing::TestWithParam<PushCase> {};

TEST_P(KnockbackCases, PushesAgainstTheRelativeMotionWithinTheClamps) {
  const Vector2 f = KnockbackForce(GetParam().relativeVelocity);
  EXPECT_FLOAT_EQ(f.x, GetParam().force.x);
  EXPECT_FLOAT_EQ(f.y, GetParam().force.y);
}

INSTANTIATE_TEST_SUITE_P(
    Contact, KnockbackCases,
    ::testing::Values(PushCase{"RunningRightAt8IsClampedTo20", {8, 0}, {-20, 0}},
                      PushCase{"FallingAt10IsClampedTo15Up", {0, -10}, {-10, 15}},
                      PushCase{"StillCountsAsMovingRight", {0, 0}, {-10, 0}},
                      PushCase{"SlowLeftGetsTheLeast10Right", {-1, 0}, {10, 0}},
                      PushCase{"InsideTheClamps", {-3, 4}, {15, -8}}),
    PushName);

class ContactTest : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    Floor();
  }
  // The enemy standing at x = 0 and the player walking into it from the left.
  GameObject* enemy = nullptr;
  // Builds a new pair and overwrites `enemy`, so a test that calls this twice has to destroy the
  // first pair itself. The ten frames out of reach let the enemy's first velocity, which is
  // measured from the origin, pass before the player is set down at x = -0.6, overlapping the
  // enemy.
  SpyPlayer* Touch(const std::function<void(SpyPlayer&)>& tune, const Tune& enemyTune = {}) {
    enemy = Walker({0, 0}, enemyTune);
    SpyPlayer* player = MakeSpy({-3, 0}, tune);
    Frame(10);
    player->transform->SetPosition(Vector3(-0.6f, 0.5f, 0));
    Frame(2);
    return player;
  }
};

TEST_F(ContactTest, AShieldedPlayerKnocksTheEnemyOutAndIsNotHurt) {
  SpyPlayer* player = Touch([](SpyPlayer& p) { p.hasShield = true; });
  EXPECT_EQ(player->Health(), 100);
  EXPECT_TRUE(enemy->GetComponent<GiveDamageToPlayer>()->knockedOut());
  EXPECT_FALSE(enemy->activeSelf()) << "without a Die animation it vanishes at once";
}

TEST_F(ContactTest, AMushroomOrFirePlayerLosesTheFormButIsNeitherPushedNorHurt) {
  for (auto form : {CharacterBehavior::STATE::MUSHROOM, CharacterBehavior::STATE::FLOWER}) {
    SpyPlayer* player = Touch([form](SpyPlayer& p) { p.currentState = form; });
    EXPECT_EQ(player->reverts, 1);
    EXPECT_EQ(player->Health(), 100);
    EXPECT_FLOAT_EQ(player->Controller()->Speed().x, 0);
    EXPECT_TRUE(enemy->activeSelf());
    // Both go before the next form is tried; otherwise the second player would also meet the first
    // enemy, which stands at the same spot.
    Destroy(player->gameObject);
    Destroy(enemy);
    Frame();
  }
}

TEST_F(ContactTest, APlayerChangingFormIsIgnored) {
  SpyPlayer* player = Touch([](SpyPlayer& p) { p.hidenState = true; });
  EXPECT_EQ(player->reverts, 0);
  EXPECT_EQ(player->Health(), 100);
}

TEST_F(ContactTest, ANormalPlayerIsPushedAwayAndHurt) {
  SpyPlayer* player = Touch({});
  EXPECT_EQ(player->Health(), 90) << "the template's DamageToGive, 10";
  // The layer matrix is global and outlives the scene, which is why EnemyWorld::TearDown clears
  // the pairs 9/12 and 9/13 after each test.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 12)) << "the player's hurt pass-through";
  // Standing still against a standing enemy: sign(0) = +1, pushed 10 units/s to the left.
  EXPECT_LT(player->Controller()->Speed().x, 0);
}

TEST_F(ContactTest, TheForceIsSetOnThePlayersController) {
  // A still player against a standing enemy: exactly (-10, 0) before the next step moves it.
  enemy = Walker({0, 0});
  SpyPlayer* player = MakeSpy({-3, 0});
  Frame(10);
  // Called directly, so that no frame runs between the push and the checks. After ten frames the
  // standing enemy's _velocity is zero, which KnockbackForce turns into (-10, 0).
  KnockBackAndHurt(player, enemy->GetComponent<GiveDamageToPlayer>()->_velocity, 10, enemy);
  EXPECT_FLOAT_EQ(player->Controller()->Speed().x, -10);
  EXPECT_FLOAT_EQ(player->Controller()->Speed().y, 0);
  EXPECT_EQ(player->Health(), 90);
}

TEST_F(ContactTest, TheFirstStepMeasuresTheOffsetFromTheOrigin) {
  enemy = Walker({3, 0});
  auto* contact = enemy->GetComponent<GiveDamageToPlayer>();
  Runtime::Get().RunFixedStep();
  // The velocity is the previous position minus the current one, over the step time, and the
  // previous position starts at zero: (0 - 3) / fixedDeltaTime. The second step compares 3 with 3
  // and gives 0.
  EXPECT_FLOAT_EQ(contact->_velocity.x, -3 / Time::fixedDeltaTime);
  Runtime::Get().RunFixedStep();
  EXPECT_FLOAT_EQ(contact->_velocity.x, 0);
}

TEST_F(ContactTest, DieWithADieAnimationFlipsHopsAndFallsThroughTheFloor) {
  // The Die parameter selects the hopping death; without an Animator that has it, the enemy is
  // switched off at once.
  enemy = Walker({0, 0}, [this](GameObject& go) { go.AddComponent<Animator>()->SetController(Controller({"Die"})); });
  Frame(10);
  enemy->GetComponent<GiveDamageToPlayer>()->Die();
  EXPECT_FLOAT_EQ(enemy->transform->localEulerAngles().z, 180);
  EXPECT_TRUE(enemy->GetComponent<Animator>()->GetBool("Die"));
  EXPECT_FALSE(enemy->GetComponent<SimpleWalk>()->enabled());
  EXPECT_FALSE(enemy->GetComponent<Collider2D>()->enabled());
  auto* body = enemy->GetComponent<TamberController>();
  EXPECT_GE(body->Speed().y, 15);
  // An empty mask leaves the controller's rays nothing to land on, so the floor no longer stops
  // the fall.
  EXPECT_EQ(body->PlatformMask.value, 0u);
  // 150 frames are 2.5 s, half a second past the landing time, which puts the body roughly 9 units
  // below its start.
  Frame(150);  // a hop of 15 units/s under the body's gravity of -15 lands again after 2 s
  EXPECT_LT(enemy->transform->position().y, -1) << "through the floor";
  EXPECT_TRUE(enemy->activeSelf());
  Frame(5 * 60);
  EXPECT_FALSE(enemy->activeSelf()) << "switched off once it has fallen out of the level";
}

}  // namespace
}  // namespace bb::test
