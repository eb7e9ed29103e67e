// The shipped enemies: every world's catalogue entries carry the behaviours of their kind, their
// animation controllers offer the parameters those behaviours drive, and the bosses and thrown
// seeds load whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/resources.h"
#include "engine/physics2d/collider2d.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "game/core/zeb_animator.h"
#include "game/enemies/boss_generate.h"
#include "game/enemies/enemy_bullet.h"
#include "game/enemies/magnet_fly.h"
#include "game/enemies/simple_jump.h"
#include "game/enemies/throw_attack_ai.h"
#include "game/level/level_loader.h"
#include "game/physics/fall_down.h"
#include "game/physics/path_movement.h"
#include "tests/game/enemies/enemy_world.h"

namespace bb::test {
namespace {

using Kind = AnimatorControllerParameterType;

// One animator parameter a behaviour relies on. The type counts as well as the name: a "Die" that
// is a trigger does not satisfy a need for a bool.
struct Param {
  const char* name;
  Kind kind;
};

// Turns the log into a check: anything logged between the end of the base SetUp and the start of
// the base TearDown fails the test, even when its own expectations hold.
class EnemyContent : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    Log::BeginCapture();
  }
  void TearDown() override {
    std::vector<std::string> lines = Log::EndCapture();
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty vector.
    EXPECT_TRUE(lines.empty()) << lines.front();
    EnemyWorld::TearDown();
  }
  // Builds the template path from world and entry number: Entry(2, 57) asks for "World2/Map2_57".
  // Callers assert that the result is not null before they use it.
  static const GameObject* Entry(int world, int k) {
    return Resources::LoadTemplate("World" + std::to_string(world) + "/Map" + std::to_string(world) + "_" +
                                   std::to_string(k));
  }
  // A copy in the scene, so the animator has read its controller.
  static void ExpectParameters(const GameObject* t, std::initializer_list<Param> params) {
    GameObject* copy = Instantiate(t);
    auto* animator = copy->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    for (const Param& p : params)
      EXPECT_TRUE(ZebAnimator::HasParameterOfType(animator, p.name, p.kind)) << t->name << " needs " << p.name;
    Destroy(copy);
  }
};

TEST_F(EnemyContent, EveryWorldsEnemiesCarryTheirBehaviours) {
  for (int w = 1; w <= 4; ++w) {
    SCOPED_TRACE(w);
    // Entry numbers are one below the tile numbers in a level: with firstgid 1, gid 58 places
    // entry 57, the walker, and gid 59 places entry 58, the snail.
    const GameObject* walker = Entry(w, 57);
    const GameObject* snail = Entry(w, 58);
    const GameObject* flyer = Entry(w, 59);
    const GameObject* hopper = Entry(w, 60);
    const GameObject* thrower = Entry(w, 61);
    for (const GameObject* t : {walker, snail, flyer, hopper, thrower}) ASSERT_NE(t, nullptr);
    // The snail is left out because Snail holds its own PlayerMask and InitialHealth, in place of
    // those in Beetle and Health.
    for (const GameObject* t : {walker, flyer, hopper, thrower}) {
      SCOPED_TRACE(t->name);
      ASSERT_NE(t->GetComponent<Health>(), nullptr);
      EXPECT_GT(t->GetComponent<Health>()->InitialHealth, 0);
      EXPECT_FALSE(t->GetComponent<Health>()->isBoss);
      ASSERT_NE(t->GetComponent<Beetle>(), nullptr);
      EXPECT_EQ(t->GetComponent<Beetle>()->PlayerMask.value, LayerMask::GetMask({"Player"}).value);
      EXPECT_GT(t->GetComponent<Beetle>()->DamagePerStomp, 0);
      EXPECT_NE(t->GetComponent<GiveDamageToPlayer>(), nullptr);
    }
    EXPECT_NE(walker->GetComponent<SimpleWalk>(), nullptr);
    EXPECT_TRUE(walker->GetComponent<SimpleWalk>()->waitingPlayer);
    ASSERT_NE(snail->GetComponent<Snail>(), nullptr);
    EXPECT_FALSE(snail->GetComponent<SimpleWalk>()->waitingPlayer) << "the waiting rule would overrule its shell";
    EXPECT_GT(snail->GetComponent<Snail>()->dashSpeed, snail->GetComponent<Snail>()->normalSpeed);
    EXPECT_NE(flyer->GetComponent<MagnetFly>(), nullptr);
    EXPECT_NE(flyer->GetComponent<FallDown>(), nullptr);
    EXPECT_NE(hopper->GetComponent<SimpleJump>(), nullptr);
    EXPECT_FLOAT_EQ(hopper->transform->localScale().x, 0.45f) << "the scale its jumps keep";
    auto* throws = thrower->GetComponent<ThrowAttackAI>();
    ASSERT_NE(throws, nullptr);
    ASSERT_NE(throws->Projectile, nullptr);
    ASSERT_NE(throws->spawnPoint, nullptr);
    EXPECT_NE(throws->Projectile->GetComponent<EnemyBullet>(), nullptr);
    EXPECT_NE(throws->Projectile->GetComponent<GiveDamageToPlayer>(), nullptr) << "the seed's hurt";
    EXPECT_EQ(Layers::LayerToName(throws->Projectile->layer), "Enemies") << "the player's hurt pass-through covers it";
    for (const GameObject* t : {walker, snail, hopper, thrower})
      EXPECT_NE(t->GetComponent<TamberController>(), nullptr) << t->name;

    ExpectParameters(walker, {{"Speed", Kind::Float}, {"Die", Kind::Bool}});
    ExpectParameters(snail, {{"Speed", Kind::Float}, {"Idle", Kind::Bool}});
    ExpectParameters(hopper, {{"Jump", Kind::Bool}, {"Die", Kind::Bool}});
    ExpectParameters(thrower, {{"Attack", Kind::Trigger}, {"Die", Kind::Bool}});
    // ExpectParameters can only demand that a parameter exists. Here one must be absent, so the
    // copy is made and destroyed by hand.
    GameObject* fly = Instantiate(flyer);
    EXPECT_FALSE(ZebAnimator::HasParameterOfType(fly->GetComponent<Animator>(), "Die", Kind::Bool))
        << "without Die a knocked-out flyer vanishes instead of hanging in the air";
    Destroy(fly);
  }
}

TEST_F(EnemyContent, TheSpikedBallRunsItsRouteInWorldsThreeAndFour) {
  for (int w = 3; w <= 4; ++w) {
    const GameObject* ball = Entry(w, 68);
    ASSERT_NE(ball, nullptr);
    auto* route = ball->GetComponent<PathMovement>();
    ASSERT_NE(route, nullptr);
    EXPECT_GE(route->Path.size(), 2u);
  }
}

TEST_F(EnemyContent, ThePlaceholderNamesFiveBossesEachABoss) {
  for (int w = 1; w <= 4; ++w) {
    const GameObject* spawn = Entry(w, 56);
    ASSERT_NE(spawn, nullptr);
    auto* gen = spawn->GetComponent<BossGenerate>();
    ASSERT_NE(gen, nullptr);
    // The order matters: index i must hold the template named "Boss" plus i + 1, so boss3 has to
    // point to Boss3 for the name check below.
    const GameObject* bosses[] = {gen->boss1, gen->boss2, gen->boss3, gen->boss4, gen->boss5};
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i + 1);
      const GameObject* b = bosses[i];
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->name, "Boss" + std::to_string(i + 1));
      ASSERT_NE(b->GetComponent<Health>(), nullptr);
      EXPECT_TRUE(b->GetComponent<Health>()->isBoss);
      EXPECT_NE(b->GetComponent<Beetle>(), nullptr) << "a stomp that pushes aside";
      EXPECT_NE(b->GetComponent<GiveDamageToPlayer>(), nullptr);
      // Counts the behaviours a boss has besides walking, each worth one. A boss with only
      // SimpleWalk gets 0 and fails; one that throws and hops gets 2 and passes.
      const int second = (b->GetComponent<ThrowAttackAI>() ? 1 : 0) + (b->GetComponent<SimpleJump>() ? 1 : 0) +
                         (b->GetComponent<MagnetFly>() ? 1 : 0);
      EXPECT_GE(second, 1) << "throwing, hopping or flying";
      // Sprite width in units times scale must give 2: a sprite 1 unit wide needs scale 2, one
      // already 2 units wide needs scale 1. Only the width is checked.
      EXPECT_FLOAT_EQ(b->GetComponent<SpriteRenderer>()->sprite->worldSize().x * b->transform->localScale().x, 2)
          << "32 x 32 pixels on screen";
      ExpectParameters(b, {{"Die", Kind::Bool}});
    }
    // No two bosses fight alike.
    for (int i = 0; i < 5; ++i)
      for (int j = i + 1; j < 5; ++j) {
        // Reduces a boss to four flags: walks, throws, jumps, flies. At least one flag must
        // differ, so other speeds or health alone do not tell two bosses apart. With j starting at
        // i + 1, each pair is compared once, ten pairs in each world.
        auto kinds = [](const GameObject* b) {
          return std::vector<bool>{b->GetComponent<SimpleWalk>() != nullptr, b->GetComponent<ThrowAttackAI>() != nullptr,
                                   b->GetComponent<SimpleJump>() != nullptr, b->GetComponent<MagnetFly>() != nullptr};
        };
        EXPECT_NE(kinds(bosses[i]), kinds(bosses[j])) << "boss" << i + 1 << " and boss" << j + 1;
      }
  }
}

TEST_F(EnemyContent, LevelOneHasWalkersAndASnailForAFirstEncounter) {
  PlayerPrefs::SetInt("CurrentLevel", 1);
  GameObject* go = GameObject::Create("Level");
  // Kept inactive so that emptyTile is in place before the loader wakes.
  go->SetActive(false);
  LevelLoader* loader = go->AddComponent<LevelLoader>();
  // As the Game scene sets it: filler entries (the bonus-area markers) place an empty object.
  loader->emptyTile = const_cast<GameObject*>(Resources::LoadTemplate("Common/EmptyTile"));
  go->SetActive(true);
  std::ifstream in(BB_CONTENT_DIR "/StreamingAssets/Level1.tmx");
  std::stringstream text;
  text << in.rdbuf();
  loader->BuildFromText("Level1.tmx", text.str());
  // Clears the level number set above, so it does not carry over into a later test.
  PlayerPrefs::DeleteAll();
  // firstEnemy begins at 1048576, far beyond the columns of a level, so the first enemy found
  // replaces it. The minimum then keeps the leftmost one, whatever the order of placement.
  int walkers = 0, snails = 0, start = -1, firstEnemy = 1 << 20;
  for (const auto& p : loader->placed()) {
    if (p.gid == 51) start = p.x;
    if (p.gid == 58) ++walkers;
    if (p.gid == 59) ++snails;
    if (p.gid == 58 || p.gid == 59) firstEnemy = std::min(firstEnemy, p.x);
  }
  EXPECT_GE(walkers, 2);
  EXPECT_EQ(snails, 1);
  // Strictly more than 5 columns: with the start at column 2, the first enemy may stand at column
  // 8 (8 - 2 = 6) but not at column 7.
  EXPECT_GT(firstEnemy - start, 5) << "the first one comes a little way into the level";
}

}  // namespace
}  // namespace bb::test
