// Every way an enemy leaves the fight, in a small level with its interface: a boss that goes by
// any of them wins the level, a knocked-out enemy does nothing but fall, and whatever falls below
// the level is switched off (the camera's view box ends 8.375 units under the floor here).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "game/enemies/enemy_bullet.h"
#include "game/enemies/give_damage_to_player.h"
#include "game/enemies/health.h"
#include "game/enemies/simple_walk.h"
#include "game/enemies/throw_attack_ai.h"
#include "tests/game/flow/flow_world.h"

namespace bb::test {
namespace {

class OutOfTheFight : public FlowWorld {
 protected:
  // A walking thrower with hit points and contact damage, feet at `feet`; `boss` makes it the
  // level's boss. Its seed is a plain scene object that stays where it is put.
  GameObject* Enemy(Vector2 feet, bool boss) {
    GameObject* go = GameObject::Create("enemy");
    go->SetActive(false);
    go->layer = Layer("Enemies");
    go->transform->SetPosition(Vector3(feet.x, feet.y + 0.5f, 0));
    go->AddComponent<BoxCollider2D>()->isTrigger = true;
    auto* body = go->AddComponent<TamberController>();
    body->PlatformMask = LayerMask::GetMask({"Platforms"});
    body->DefaultParameters.DrawRaycastsGizmos = false;
    auto* walk = go->AddComponent<SimpleWalk>();
    walk->Speed = 2;
    walk->GoesRightInitially = false;
    GameObject* seed = GameObject::Create("seed");
    seed->AddComponent<EnemyBullet>();
    auto* thrower = go->AddComponent<ThrowAttackAI>();
    thrower->FireRate = 1;
    thrower->Projectile = seed;
    auto* health = go->AddComponent<Health>();
    health->InitialHealth = 30;
    health->isBoss = boss;
    go->AddComponent<GiveDamageToPlayer>();
    go->SetActive(true);
    return go;
  }
  static int Seeds() {
    int n = 0;
    for (const auto& o : Runtime::Get().objects())
      if (o && !o->_destroyed && o->name == "seed(Clone)") ++n;
    return n;
  }
};

struct WayOut {
  const char* name;
  void (*go)(GameObject* boss);
};
const WayOut kWaysOut[] = {
    {"HitPoints", [](GameObject* b) { b->GetComponent<Health>()->TakeDamage(30, nullptr); }},
    {"KnockOut", [](GameObject* b) { b->GetComponent<GiveDamageToPlayer>()->Die(); }},  // shield, shell, block
    {"FallOutOfTheLevel", [](GameObject* b) { b->transform->SetPosition(Vector3(30, -12, 0)); }},
};

void PrintTo(const WayOut& w, std::ostream* os) { *os << w.name; }

class BossWayOut : public OutOfTheFight, public ::testing::WithParamInterface<WayOut> {};

TEST_P(BossWayOut, WinsTheLevel) {
  Build();
  GameObject* boss = Enemy({14, 0}, true);
  Seconds(0.5f);
  GetParam().go(boss);
  Seconds(2);
  EXPECT_EQ(ui->result(), UIManager::Result::Cleared);
}

INSTANTIATE_TEST_SUITE_P(AnyWay, BossWayOut, ::testing::ValuesIn(kWaysOut),
                         [](const ::testing::TestParamInfo<WayOut>& i) { return std::string(i.param.name); });

TEST_F(OutOfTheFight, AKnockedOutEnemyDoesNothingButFall) {
  Build();
  GameObject* enemy = Enemy({14, 0}, false);
  Seconds(1.5f);
  ASSERT_GT(Seeds(), 0) << "it throws while in the fight";
  const int thrown = Seeds();
  enemy->GetComponent<GiveDamageToPlayer>()->Die();
  EXPECT_FALSE(enemy->GetComponent<ThrowAttackAI>()->enabled());
  EXPECT_FALSE(enemy->GetComponent<SimpleWalk>()->enabled());
  EXPECT_FALSE(enemy->GetComponent<Health>()->enabled());
  EXPECT_TRUE(enemy->GetComponent<TamberController>()->enabled()) << "it still falls";
  Seconds(1);
  EXPECT_EQ(Seeds(), thrown) << "upside down, it throws no more";
  EXPECT_EQ(ui->result(), UIManager::Result::Playing) << "an enemy that is no boss wins nothing";
}

TEST_F(OutOfTheFight, AWalkerOffTheEndOfTheMapIsSwitchedOffBelowTheLevel) {
  Build();
  GameObject* walker = Enemy({-19.5f, 0}, false);  // the floor ends at x = -20: one step from the edge
  Seconds(1);
  EXPECT_LT(walker->transform->position().y, 0) << "walked off and falls";
  Seconds(3);
  EXPECT_FALSE(walker->activeSelf()) << "under the view box it has left play";
}

}  // namespace
}  // namespace bb::test
