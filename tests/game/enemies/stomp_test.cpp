// Stomping: the bounce grows with the fall, only a player wholly above counts, a boss pushes the
// player aside, and the rays span the top edge.
#include <gtest/gtest.h>

#include "game/enemies/stomp_rays.h"
#include "tests/game/enemies/enemy_world.h"

namespace bb::test {
namespace {

class StompTest : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    Floor();
    enemy = Walker({0, 0}, [](GameObject& go) { go.GetComponent<Health>()->InitialHealth = 3; });
    player = MakeSpy({-5, 0});
    Frame(2);
    beetle = enemy->GetComponent<Beetle>();
    health = enemy->GetComponent<Health>();
  }
  GameObject* enemy = nullptr;
  SpyPlayer* player = nullptr;
  Beetle* beetle = nullptr;
  Health* health = nullptr;
  float Vy() const { return player->Controller()->Speed().y; }
  float Vx() const { return player->Controller()->Speed().x; }
};

TEST_F(StompTest, TheBounceAddsTheKnockbackToTheFallSpeedAndHurtsTheEnemy) {
  Above(player, enemy, 0.2f, -5);
  beetle->CastRaysAbove();
  EXPECT_FLOAT_EQ(Vy(), 10) << "falling at 5 leaves with 15 - 5";
  EXPECT_EQ(health->CurrentHealth(), 2) << "DamagePerStomp 1";
  Above(player, enemy, 0.2f, -12);
  beetle->CastRaysAbove();
  EXPECT_FLOAT_EQ(Vy(), 3);
}

TEST_F(StompTest, ARisingPlayerIsNoStomp) {
  for (float vy : {0.f, 4.f}) {
    Above(player, enemy, 0.2f, vy);
    beetle->CastRaysAbove();
    EXPECT_FLOAT_EQ(Vy(), vy);
  }
  EXPECT_EQ(health->CurrentHealth(), 3);
}

TEST_F(StompTest, APlayerOverlappingFromTheSideIsNoStomp) {
  // The rays start inside the player, whose feet are below the enemy's top.
  Above(player, enemy, -0.3f, -5);
  beetle->CastRaysAbove();
  EXPECT_FLOAT_EQ(Vy(), -5);
  EXPECT_EQ(health->CurrentHealth(), 3);
}

TEST_F(StompTest, APlayerBeyondTheRaysIsNoStomp) {
  Above(player, enemy, 0.6f, -5);
  beetle->CastRaysAbove();
  EXPECT_FLOAT_EQ(Vy(), -5);
}

TEST_F(StompTest, ABossPushesThePlayerAgainstTheWayItFaces) {
  health->isBoss = true;
  for (float scaleX : {1.f, -1.f}) {
    enemy->transform->SetLocalScale(Vector3(scaleX, 1, 1));
    Above(player, enemy, 0.2f, -5);
    beetle->CastRaysAbove();
    EXPECT_FLOAT_EQ(Vx(), -15 * scaleX);
    EXPECT_FLOAT_EQ(Vy(), 10);
  }
}

TEST_F(StompTest, TheRaysSpanTheTopEdgeFromCornerToCorner) {
  // A thin player over each fifth of a 1-wide top: five rays at 0, 0.25, ..., 1 find it at the
  // ray positions and miss it between them.
  player->GetComponent<BoxCollider2D>()->size = Vector2(0.04f, 1);
  const float left = enemy->GetComponent<BoxCollider2D>()->bounds().min().x;
  struct Spot { float along; bool found; };
  for (Spot s : {Spot{0, true}, Spot{0.25f, true}, Spot{0.5f, true}, Spot{1, true}, Spot{0.125f, false},
                 Spot{0.625f, false}}) {
    SCOPED_TRACE(s.along);
    Above(player, enemy, 0.2f, -5);
    player->transform->SetPosition(Vector3(left + s.along, player->transform->position().y, 0));
    EXPECT_EQ(StompFromAbove(enemy->GetComponent<BoxCollider2D>(), 5, LayerMask::GetMask({"Player"}), 15) != nullptr,
              s.found);
  }
}

TEST_F(StompTest, AWalkerLandedOnInPlayIsSquashedAndThePlayerBouncesOff) {
  health->InitialHealth = 1;
  health->CurrentHealth(1);
  player->transform->SetPosition(Vector3(0, 3, 0));
  ASSERT_TRUE(FrameUntil([&] { return health->dead(); }, 120));
  EXPECT_EQ(player->Health(), 100) << "a stomp is no contact";
  EXPECT_GT(Vy(), 0);
}

}  // namespace
}  // namespace bb::test
