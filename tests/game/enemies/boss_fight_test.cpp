// Each of the five bosses beaten in its arena by a scripted player: the shipped player template and
// the shipped boss placeholder in a walled arena as wide as the view, the player steered by the
// virtual buttons. The script only walks at the boss and jumps on it; every boss must fall to
// that before it has taken the player's 100 hit points, so none is unfair.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "game/enemies/boss_generate.h"
#include "game/level/level_loader.h"
#include "tests/game/enemies/enemy_world.h"

namespace bb::test {
namespace {

struct BossCase {
  int level;
  const char* boss;
};

std::string CaseName(const ::testing::TestParamInfo<BossCase>& info) { return info.param.boss; }
void PrintTo(const BossCase& c, std::ostream* os) { *os << c.boss << " in level " << c.level; }

class BossFight : public EnemyWorld, public ::testing::WithParamInterface<BossCase> {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    _savedLevel = LevelLoader::currentLevel;
  }
  void TearDown() override {
    LevelLoader::currentLevel = _savedLevel;
    EnemyWorld::TearDown();
  }
  int _savedLevel = 0;

  // The arena: ground from x = -10 to 10 with walls at both ends, the camera in its middle.
  void Arena() {
    Block("ground", {-12, -2}, {12, 0});
    Block("left wall", {-12, 0}, {-10, 12});
    Block("right wall", {10, 0}, {12, 12});
    MakeCamera(0);
  }

  GameObject* FindBoss() const {
    for (const auto& go : Runtime::Get().objects())
      if (go && !go->_destroyed)
        if (auto* h = go->GetComponent<Health>(); h && h->isBoss) return go.get();
    return nullptr;
  }

  // The script, one frame: walk at the boss and jump on it when it is within reach and on the
  // ground (or flying); while a hopping boss is in the air, keep out from under it; in the air,
  // steer onto its top.
  struct Pilot {
    int jumpHeld = 0;
    void Step(CharacterBehavior* player, GameObject* boss) {
      const float dx = boss->transform->position().x - player->transform->position().x;
      const auto* bossBody = boss->GetComponent<TamberController>();
      const bool bossLanded = !bossBody || bossBody->State().IsGrounded();
      const bool grounded = player->Controller()->State().IsGrounded();
      const float toBoss = std::fabs(dx) > 0.25f ? (dx > 0 ? 1.f : -1.f) : 0.f;
      float axis = toBoss;
      if (grounded && jumpHeld == 0) {
        if (std::fabs(dx) < 4 && bossLanded) jumpHeld = 20;
        else if (std::fabs(dx) < 5 && !bossLanded) axis = -toBoss;
      }
      Input::SetAxis("Horizontal", axis);
      Input::SetButton("Jump", jumpHeld > 0);
      if (jumpHeld > 0) --jumpHeld;
    }
  };
};

TEST_P(BossFight, TheScriptedPlayerBeatsTheBossOfTheLevel) {
  Arena();
  LevelLoader::currentLevel = GetParam().level;
  const GameObject* playerTemplate = Resources::LoadTemplate("Player/Player");
  const GameObject* spawnTemplate = Resources::LoadTemplate("World1/Map1_56");
  ASSERT_NE(playerTemplate, nullptr);
  ASSERT_NE(spawnTemplate, nullptr);
  GameObject* playerObject = Instantiate(playerTemplate, Vector3(-8, 0.5f, 0), Vector3());
  auto* player = playerObject->GetComponent<CharacterBehavior>();
  MakeInput();
  Instantiate(spawnTemplate, Vector3(6, 1, 0), Vector3());
  Frame();
  GameObject* boss = FindBoss();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->name, std::string(GetParam().boss) + "(Clone)");
  Health* health = boss->GetComponent<Health>();
  const int stomp = boss->GetComponent<Beetle>()->DamagePerStomp;
  EXPECT_EQ(stomp, 10) << "a stomp weighs as much as the player's fireball";
  EXPECT_GE(health->CurrentHealth(), 3 * stomp) << "a boss takes three stomps or more";

  Pilot pilot;
  int frames = 0;
  for (; frames < 60 * 60 && !health->dead(); ++frames) {
    pilot.Step(player, boss);
    Frame();
  }
  EXPECT_TRUE(health->dead()) << "after " << frames / 60 << " s the boss has " << health->CurrentHealth()
                              << " hit points left";
  EXPECT_GT(player->Health(), 0) << "won on the player's own hit points";
  EXPECT_GT(frames, 60) << "not in a blink";
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossFight,
                         ::testing::Values(BossCase{10, "Boss1"}, BossCase{20, "Boss2"}, BossCase{30, "Boss3"},
                                           BossCase{40, "Boss4"}, BossCase{50, "Boss5"}),
                         CaseName);

}  // namespace
}  // namespace bb::test
