// The snail: stomped it sleeps, left alone it wakes, kicked it dashes away from the player as a
// shell that knocks out the enemies it meets; it hurts like any enemy and dies to the shield.
#include <gtest/gtest.h>

#include "tests/game/enemies/enemy_world.h"

namespace bb::test {
namespace {

using STATE = Snail::STATE;

// Each test starts with a snail walking left from x = 0 and adds its own player, since the
// player's form and shield must be set before it wakes.
class SnailTest : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    Floor(-40, 40);
    go = SnailAt({0, 0});
    snail = go->GetComponent<Snail>();
    walk = go->GetComponent<SimpleWalk>();
  }
  SpyPlayer* Player(Vector2 feet, const std::function<void(SpyPlayer&)>& tune = {}) {
    player = MakeSpy(feet, tune);
    Frame(2);
    return player;
  }
  // Needs Player() to have run first. It places the player over the snail, falling at 5, and casts
  // the rays itself, so the outcome can be checked before any frame moves either of them. On a
  // walking snail this means sleep, on a sleeping one a dash.
  void Stomp() {
    Above(player, go, 0.2f, -5);
    snail->CastRaysAbove();
  }
  GameObject* go = nullptr;
  Snail* snail = nullptr;
  SimpleWalk* walk = nullptr;
  SpyPlayer* player = nullptr;
};

TEST_F(SnailTest, AStompPutsItToSleepAndAloneItWakesAfterFiveSeconds) {
  Player({-10, 0});
  Stomp();
  EXPECT_EQ(snail->currentState, STATE::SLEEPING);
  EXPECT_FLOAT_EQ(walk->currentSpeed, 0);
  // The same bounce as on a walker: 15 - 5 = 10 upwards.
  EXPECT_FLOAT_EQ(player->Controller()->Speed().y, 10);
  // Moved well away, because a player touching the sleeping snail would kick it.
  player->transform->SetPosition(Vector3(-10, 0.5f, 0));
  Frame(4 * 60);
  EXPECT_EQ(snail->currentState, STATE::SLEEPING);
  // 240 + 62 = 302 frames, just over the 5 s of sleep.
  Frame(62);
  EXPECT_EQ(snail->currentState, STATE::WALKING);
  EXPECT_FLOAT_EQ(walk->currentSpeed, 1);
}

TEST_F(SnailTest, AnyContactRestartsTheSleepCount) {
  Player({-10, 0});
  Stomp();
  player->transform->SetPosition(Vector3(-10, 0.5f, 0));
  Frame(3 * 60);
  const Vector2 at = go->transform->position();
  // Neither a player nor an enemy, to show that the count restarts whatever the touch comes from.
  Block("pebble", at - Vector2(0.2f, 0.2f), at + Vector2(0.2f, 0.2f), "Default", true);
  Frame(2);
  EXPECT_LT(snail->sleepTimer, 0.1f);
  // About 7 s after the stomp but only 4 s after the pebble appeared, so a count that had not
  // restarted would have woken the snail by now.
  Frame(4 * 60);
  EXPECT_EQ(snail->currentState, STATE::SLEEPING) << "5 s have not passed since the touch";
}

TEST_F(SnailTest, KickedFromTheLeftItDashesRightFallsOffEdgesAndBouncesOffWalls) {
  Block("wall", {8, 0}, {9, 3});
  Player({-10, 0});
  Stomp();
  // The first stomp sent the player upwards at 10, and a rising player is no stomp, so the fall
  // has to be set up again.
  Above(player, go, 0.2f, -5);
  // Shifted left of the snail's centre, as the side the player is on decides the direction of the
  // dash, but still over its top so that the rays hit.
  player->transform->SetPosition(Vector3(-0.3f, player->transform->position().y, 0));
  snail->CastRaysAbove();
  EXPECT_EQ(snail->currentState, STATE::DASHING);
  EXPECT_FLOAT_EQ(walk->currentSpeed, 8);
  EXPECT_FALSE(walk->AvoidFalling);
  EXPECT_FLOAT_EQ(walk->_direction.x, 1) << "away from the player";
  EXPECT_FLOAT_EQ(go->transform->localScale().x, 1) << "the sprite is not mirrored by the kick";
  player->transform->SetPosition(Vector3(-30, 0.5f, 0));
  // The wall's face is at x = 8, so the shell's centre turns near 7.5, about a second away at 8
  // units/s.
  ASSERT_TRUE(FrameUntil([&] { return walk->_direction.x < 0; }, 120)) << "bounced off the wall";
  EXPECT_FLOAT_EQ(go->transform->localScale().x, -1);
  Stomp();
  EXPECT_EQ(snail->currentState, STATE::DASHING) << "a dashing shell never stops";
}

TEST_F(SnailTest, TouchingASleepingSnailKicksItAwayFromThePlayer) {
  Player({10, 0});
  Stomp();
  // Set beside the snail at ground height, not above it, so the kick comes from the contact and
  // not from the rays.
  player->transform->SetPosition(Vector3(0.7f, 0.5f, 0));
  Frame(2);
  EXPECT_EQ(snail->currentState, STATE::DASHING);
  EXPECT_FLOAT_EQ(walk->_direction.x, -1) << "the player stands to its right";
  EXPECT_EQ(player->Health(), 100) << "a kick costs nothing";
}

TEST_F(SnailTest, AWalkingSnailHurtsANormalPlayerAndTakesTheFormOfAnother) {
  Player({-10, 0});
  player->transform->SetPosition(Vector3(-0.7f, 0.5f, 0));
  Frame(2);
  EXPECT_EQ(player->Health(), 90);
  EXPECT_EQ(snail->currentState, STATE::WALKING);
  Destroy(player->gameObject);
  Frame();
  // The first player's hurt left this pair ignored, and destroying that player does not undo it
  // because the setting is global.
  Physics2D::IgnoreLayerCollision(9, 12, false);
  Player({-10, 0}, [](SpyPlayer& p) { p.currentState = CharacterBehavior::STATE::FLOWER; });
  player->transform->SetPosition(go->transform->position());
  Frame(2);
  EXPECT_EQ(player->reverts, 1);
  EXPECT_EQ(player->Health(), 100);
}

TEST_F(SnailTest, AShieldedPlayerKillsIt) {
  Player({-10, 0}, [](SpyPlayer& p) { p.hasShield = true; });
  player->transform->SetPosition(go->transform->position());
  Frame(2);
  EXPECT_TRUE(snail->dead());
  EXPECT_FLOAT_EQ(go->transform->localEulerAngles().z, 180);
  EXPECT_FALSE(walk->enabled());
  EXPECT_EQ(player->Health(), 100);
}

TEST_F(SnailTest, ADashingShellKnocksOutEveryEnemyWithContactDamageItMeets) {
  Player({-20, 0});
  GameObject* first = Walker({4, 0});
  GameObject* second = Walker({7, 0});
  Frame();
  // Dashes without a kick. The shell heads away from the player, who therefore has to stand to its
  // left for the walkers at 4 and 7 to lie in its path.
  snail->Dash();
  // Waits for the farther walker; the nearer one must have been met on the way, and the shell must
  // still be dashing after both.
  ASSERT_TRUE(FrameUntil([&] { return second->GetComponent<GiveDamageToPlayer>()->knockedOut(); }, 120));
  EXPECT_TRUE(first->GetComponent<GiveDamageToPlayer>()->knockedOut());
  EXPECT_EQ(snail->currentState, STATE::DASHING);
}

TEST_F(SnailTest, AWalkingSnailLeavesOtherEnemiesAlone) {
  Player({-20, 0});
  // The facing sides start about 0.2 apart and the snail covers about 1 unit in the 60 frames, so
  // it does reach the walker.
  GameObject* other = Walker({-1.2f, 0});
  Frame(60);
  EXPECT_FALSE(other->GetComponent<GiveDamageToPlayer>()->knockedOut());
}

TEST_F(SnailTest, HitPointsAtZeroKillIt) {
  Player({-20, 0});
  // The snail starts with InitialHealth 1, so a single point of damage is fatal.
  snail->TakeDamage(1, nullptr);
  EXPECT_TRUE(snail->dead());
  EXPECT_FALSE(walk->enabled());
}

}  // namespace
}  // namespace bb::test
