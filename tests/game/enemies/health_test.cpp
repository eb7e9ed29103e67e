// An enemy's hit points: the red blink of a hit, the death sequence and its order, a boss's death,
// and a switched-on-again enemy.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "game/enemies/hurt_blink.h"
#include "game/physics/fall_down.h"
#include "tests/game/enemies/enemy_world.h"

namespace bb::test {
namespace {

class HealthTest : public EnemyWorld {
 protected:
  // A standing enemy with `hp` hit points and a white sprite.
  GameObject* Target(int hp, const Tune& tune = {}) {
    Floor();
    // Walker runs this while the enemy is still inactive, so the hit points are set before Health
    // wakes and reads them. The test's own tune comes second and may override them.
    return Walker({0, 0}, [&](GameObject& go) {
      go.GetComponent<Health>()->InitialHealth = hp;
      if (tune) tune(go);
    });
  }
  // Frames until the sprite shows its own colour for good, counting the frames it was red.
  static int RedFramesUntilSettled(GameObject* go, int frames) {
    // The loop runs all `frames` frames and does not stop when the blink ends, so `frames` has to
    // outlast the blink for a colour check afterwards to mean anything.
    int red = 0;
    for (int i = 0; i < frames; ++i) {
      Frame();
      if (Tint(go) == HurtColor()) ++red;
    }
    return red;
  }
};

TEST_F(HealthTest, ThreeHitPointsBlinkTwiceAndDieOnTheThirdHitWithoutBlinking) {
  GameObject* enemy = Target(3);
  Frame();
  Health* health = enemy->GetComponent<Health>();
  ASSERT_EQ(health->CurrentHealth(), 3);
  for (int hit = 1; hit <= 2; ++hit) {
    SCOPED_TRACE(hit);
    // At 60 frames a second a 0.02 s half period takes two frames to pass, so ten red and ten
    // plain halves need about 40 of the 60 frames counted below.
    health->TakeDamage(1, nullptr);
    // Ten red half periods of 0.02 s, each as long as the frames it takes to pass them.
    EXPECT_GE(RedFramesUntilSettled(enemy, 60), 10);
    EXPECT_EQ(Tint(enemy), Color::white()) << "the blink ends on the enemy's own colour";
    EXPECT_EQ(health->CurrentHealth(), 3 - hit);
    EXPECT_FALSE(health->dead());
  }
  health->TakeDamage(1, nullptr);
  EXPECT_TRUE(health->dead());
  EXPECT_EQ(RedFramesUntilSettled(enemy, 10), 0) << "the fatal hit does not blink";
  EXPECT_FALSE(health->enabled());
  EXPECT_FALSE(enemy->GetComponent<SimpleWalk>()->enabled());
  EXPECT_FALSE(enemy->GetComponent<TamberController>()->enabled()) << "the body stops where it is";
  // The death removes the collider altogether, whereas the knock-out of GiveDamageToPlayer keeps
  // it and only disables it.
  EXPECT_EQ(enemy->GetComponent<Collider2D>(), nullptr) << "its collider is gone";
  EXPECT_TRUE(enemy->activeSelf());
  // Ten frames have already gone by in the red count, so this ends 130 frames after the death,
  // just past the 2 s.
  Frame(2 * 60);
  EXPECT_FALSE(enemy->activeSelf()) << "switched off 2 s after its death";
}

TEST_F(HealthTest, TheBlinkGivesThePlayerBackItsTouchWithTheHazards) {
  GameObject* enemy = Target(2);
  Frame();
  // Set by hand in place of a player who has just been hurt; the end of the enemy's blink is what
  // lifts it again.
  Physics2D::IgnoreLayerCollision(9, 12, true);
  enemy->GetComponent<Health>()->TakeDamage(1, nullptr);
  Frame(10);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 12)) << "still blinking";
  Frame(60);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 12));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 13));
}

TEST_F(HealthTest, DamageAboveTheHitPointsKillsAtOnceAndMayGoNegative) {
  Health* health = Target(2)->GetComponent<Health>();
  Frame();
  // 2 - 5 = -3: the remainder is not clamped, so a dead enemy cannot be recognised by hit points
  // of exactly 0.
  health->TakeDamage(5, nullptr);
  EXPECT_TRUE(health->dead());
  EXPECT_EQ(health->CurrentHealth(), -3);
}

TEST_F(HealthTest, ADeathSetsDieAndAFallDownSinksTheEnemyInsteadOfSwitchingItOff) {
  GameObject* enemy = Target(1, [this](GameObject& go) {
    // Both components are added before the enemy wakes. FallDown changes how the death ends: the
    // enemy sinks instead of being switched off after a delay.
    go.AddComponent<Animator>()->SetController(Controller({"Die"}));
    go.AddComponent<FallDown>()->speedFall = 5;
  });
  Frame();
  enemy->GetComponent<Health>()->TakeDamage(1, nullptr);
  EXPECT_TRUE(enemy->GetComponent<Animator>()->GetBool("Die"));
  auto* fall = enemy->GetComponent<FallDown>();
  EXPECT_TRUE(fall->_isFalled);
  EXPECT_TRUE(fall->enabled()) << "the one behaviour a death leaves on";
  const float y = enemy->transform->position().y;
  // 30 frames at speedFall 5 sink it by about 2.5 units; the check asks for 2 to leave room for
  // the frame on which the fall begins.
  Frame(30);
  EXPECT_LT(enemy->transform->position().y, y - 2);
  EXPECT_TRUE(enemy->activeSelf()) << "no timed switch-off: it sinks away";
}

TEST_F(HealthTest, ANetChildSwitchesOffTheFirstChild) {
  GameObject* enemy = Target(1, [](GameObject& go) {
    // The order of creation matters: Cage becomes child 0, the one switched off, while Net is only
    // looked for by name.
    GameObject::Create("Cage", go.transform);
    GameObject::Create("Net", go.transform);
  });
  Frame();
  enemy->GetComponent<Health>()->TakeDamage(1, nullptr);
  EXPECT_FALSE(enemy->transform->GetChild(0)->gameObject->activeSelf()) << "child 0, not the one named Net";
  EXPECT_TRUE(enemy->transform->Find("Net")->gameObject->activeSelf());
}

TEST_F(HealthTest, AnEnemySwitchedOnAgainStartsWithItsInitialHitPoints) {
  GameObject* enemy = Target(3);
  Frame();
  Health* health = enemy->GetComponent<Health>();
  health->TakeDamage(2, nullptr);
  // Switching off and on resets the count with no frame in between: 3 - 2 = 1 goes back to 3. The
  // hit is not fatal, so this covers a living enemy only.
  enemy->SetActive(false);
  enemy->SetActive(true);
  EXPECT_EQ(health->CurrentHealth(), 3);
}

TEST_F(HealthTest, WithoutItsOwnRendererTheChildrenBlink) {
  GameObject* enemy = Target(2, [](GameObject& go) {
    // Done before the enemy wakes, so that the blink has to look for renderers among the children.
    Destroy(go.GetComponent<SpriteRenderer>());
    GameObject::Create("Body", go.transform)->AddComponent<SpriteRenderer>();
  });
  Frame();
  auto* body = enemy->transform->Find("Body")->gameObject->GetComponent<SpriteRenderer>();
  enemy->GetComponent<Health>()->TakeDamage(1, nullptr);
  // The halves run red, plain, red, plain, red at six frames each, so 3 x 6 = 18 red frames in the
  // first 30 of the 40 watched.
  EXPECT_EQ(RedFramesUntilSettled(body->gameObject, 40), 18) << "0.1 s halves for 0.5 s, three of them red";
  EXPECT_EQ(body->color, Color::white());
}

}  // namespace
}  // namespace bb::test
