// The flyer, the hopper, the thrower and its bullet, and the boss placeholder.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "game/enemies/boss_generate.h"
#include "game/enemies/enemy_bullet.h"
#include "game/enemies/magnet_fly.h"
#include "game/enemies/simple_jump.h"
#include "game/enemies/throw_attack_ai.h"
#include "game/level/level_loader.h"
#include "tests/game/enemies/enemy_world.h"

namespace bb::test {
namespace {

class FlyerTest : public EnemyWorld {
 protected:
  // The object is built inactive and switched on last, so the flyer's fields are set before it
  // first runs. The tests rely on these numbers: it chases within 8 units, holds when the player
  // is within 2 in front of it, and moves 3 units a second.
  MagnetFly* Fly(Vector2 at) {
    GameObject* go = GameObject::Create("fly");
    go->SetActive(false);
    go->layer = Layer("Enemies");
    go->transform->SetPosition(Vector3(at.x, at.y, 0));
    auto* fly = go->AddComponent<MagnetFly>();
    fly->MoveSpeed = 3;
    fly->MinDist = 8;
    fly->checkDistance = 2;
    go->SetActive(true);
    return fly;
  }
  static Vector3 At(MagnetFly* fly) { return fly->transform->position(); }
};

TEST_F(FlyerTest, FartherThanMinDistItStaysButFacesThePlayer) {
  SpyPlayer* player = MakeSpy({-20, 0});
  MagnetFly* fly = Fly({0, 3});
  Frame(30);
  EXPECT_EQ(At(fly), Vector3(0, 3, 0));
  EXPECT_GT(fly->transform->localScale().x, 0) << "player on the left: its own (left-facing) side";
  player->transform->SetPosition(Vector3(20, 0.5f, 0));
  Frame(2);
  EXPECT_LT(fly->transform->localScale().x, 0) << "mirrored towards the player on the right";
  EXPECT_EQ(At(fly), Vector3(0, 3, 0));
}

TEST_F(FlyerTest, WithinMinDistItGlidesStraightAtThePlayer) {
  SpyPlayer* player = MakeSpy({-5, 0});
  // With its controller off the player does not move by itself, so the direction expected below
  // stays fixed.
  player->Controller()->SetEnabled(false);
  MagnetFly* fly = Fly({0, 4});
  Frame(30);  // 0.5 s: 25 steps at 3 units/s
  const Vector2 moved = Vector2(At(fly)) - Vector2(0, 4);
  // A step covers 3 / 50 = 0.06 units, so the tolerance allows for one step more or less.
  EXPECT_NEAR(moved.magnitude(), 1.5f, 0.07f);
  // The player's centre is 0.5 above the point given to MakeSpy, and that centre is what the flyer
  // aims at. It is about 6.1 units away, inside MinDist.
  const Vector2 toPlayer = (Vector2(-5, 0.5f) - Vector2(0, 4)).normalized();
  EXPECT_NEAR(Vector2::Dot(moved.normalized(), toPlayer), 1, 1e-3f);
}

TEST_F(FlyerTest, ItHoldsStillWhileThePlayerIsRightInFrontAndResumesWhenItLeaves) {
  SpyPlayer* player = MakeSpy({-1.5f, -0.5f});  // centre at the fly's height, 1.5 to its left
  player->Controller()->SetEnabled(false);
  MagnetFly* fly = Fly({0, 0});
  Frame(3);
  // The flyer holds still by setting its own MoveSpeed to 0, so it has to remember the 3 to put it
  // back once the player has left.
  EXPECT_FLOAT_EQ(fly->MoveSpeed, 0);
  const Vector3 held = At(fly);
  Frame(20);
  EXPECT_EQ(At(fly), held);
  // Straight up and out of its way, but only about 4.3 units off, so the chase resumes.
  player->transform->SetPosition(Vector3(-1.5f, 4, 0));
  Frame(3);
  EXPECT_FLOAT_EQ(fly->MoveSpeed, 3);
  Frame(10);
  EXPECT_NE(At(fly), held);
}

// Puts the hopper on a floor from -40 to 40, wide enough for a patrol of many hops. WaitJump and
// Land step the world to the next jump and the next landing and return the frames used, so a test
// alternates them and can add up the time.
class HopperTest : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    Floor(-40, 40);
  }
  SimpleJump* Hopper(Vector2 feet) {
    GameObject* go = EnemyBody("hopper", feet);
    go->GetComponent<TamberController>()->DefaultParameters.Gravity = -40;
    auto* jump = go->AddComponent<SimpleJump>();
    jump->coolDownToJump = 2;
    // Sight reaches 6 units: a player 3 units away is seen, one at -30 is not.
    jump->raycastLenght = 6;
    go->SetActive(true);
    return jump;
  }
  static bool Grounded(SimpleJump* h) { return h->_controller->State().IsGrounded(); }
  // Frames until the next jump has been made (the timer starts again).
  static int WaitJump(SimpleJump* h) {
    int n = 0;
    // The timer counts up and starts again at a jump, so a value lower than the frame before marks
    // the jump. The limit of 300 frames, 5 s, keeps a hopper that never jumps from hanging the
    // test.
    for (float t = h->_timer; n < 300; t = h->_timer) {
      Frame();
      ++n;
      if (h->_timer < t) break;
    }
    return n;
  }
  // Frames until it has left the ground and landed again, plus the landing frame's own step.
  static int Land(SimpleJump* h) {
    // First waits for it to leave the ground, because on the frame of the jump it may still count
    // as grounded. Both loops have a limit, so a jump that never happens ends in a failed check.
    int n = 0;
    while (Grounded(h) && n < 60) Frame(), ++n;
    while (!Grounded(h) && n < 300) Frame(), ++n;
    // One more frame lets the hopper react to the landing and stop; the return value counts it
    // too.
    Frame();
    return n + 1;
  }
};

TEST_F(HopperTest, WithoutThePlayerInSightItHopsLeftRightLeftEveryTwoSeconds) {
  MakeSpy({-30, 0});
  SimpleJump* hopper = Hopper({0, 0});
  Frame(2);
  // Starts at the two frames already run, so that the sum covers the whole time since the hopper
  // was made.
  int frames = 2;
  for (float side : {-1.f, 1.f, -1.f, 1.f}) {
    SCOPED_TRACE(side);
    frames += WaitJump(hopper);
    // Checked right after the jump, before gravity has changed the vertical speed. The sign of the
    // x scale follows the direction, so the hopper faces the way it jumps.
    EXPECT_FLOAT_EQ(hopper->_controller->Speed().x, side * 7.5f);
    EXPECT_FLOAT_EQ(hopper->_controller->Speed().y, 15);
    EXPECT_FLOAT_EQ(hopper->transform->localScale().x, side * 0.45f);
    EXPECT_FLOAT_EQ(hopper->transform->localScale().y, 0.45f);
    frames += Land(hopper);
    EXPECT_FLOAT_EQ(hopper->_controller->Speed().x, 0) << "stopped dead on landing";
  }
  EXPECT_NEAR(frames / 60.f, 4 * 2, 2.5f) << "four jumps, one every 2 s, and the last landing";
}

TEST_F(HopperTest, ThePlayerInSightDrawsTheJumpAndThePatrolThenGoesOnFromThere) {
  SimpleJump* hopper = Hopper({0, 0});
  SpyPlayer* player = MakeSpy({-30, 0});
  Frame(2);
  // First jump: patrol to the left; the sight ray then looks left, the next patrol jump goes right.
  WaitJump(hopper);
  EXPECT_FLOAT_EQ(hopper->_controller->Speed().x, -7.5f);
  EXPECT_EQ(hopper->_directionCheck, Vector2(-1, 0));
  Land(hopper);
  // The player just there on its left: seen on landing.
  player->transform->SetPosition(Vector3(hopper->transform->position().x - 3, 0.5f, 0));
  Frame(3);
  // isWaiting is true on patrol and false while the player is in sight, so this shows the chase
  // has begun before the jump is made.
  EXPECT_FALSE(hopper->isWaiting);
  WaitJump(hopper);
  EXPECT_FLOAT_EQ(hopper->_controller->Speed().x, -7.5f) << "towards the player, though the patrol would go right";
  // Gone: the patrol goes on from the direction of the chase, the other way, then back.
  player->transform->SetPosition(Vector3(-30, 0.5f, 0));
  Land(hopper);
  EXPECT_TRUE(hopper->isWaiting);
  WaitJump(hopper);
  EXPECT_FLOAT_EQ(hopper->_controller->Speed().x, -7.5f) << "the chase left the patrol direction at -1";
  Land(hopper);
  WaitJump(hopper);
  EXPECT_FLOAT_EQ(hopper->_controller->Speed().x, 7.5f);
}

TEST_F(HopperTest, ItsPatrolComesBackToWhereItStartedWhicheverFrameAJumpFallsOn) {
  // Six frames a second run no step (50 steps, 60 frames): a jump made just before such a frame
  // must still leave the ground, or the patrol drifts one way until it falls into a pit.
  MakeSpy({-30, 0});
  SimpleJump* hopper = Hopper({0, 0});
  Frame(2);
  const float start = hopper->transform->position().x;
  // Twelve pairs make 24 jumps, so that they fall on different places in the pattern of frames and
  // steps. At 7.5 units a second a step covers 0.15, and the tolerance of 0.3 is two of them.
  for (int pair = 0; pair < 12; ++pair) {
    SCOPED_TRACE(pair);
    WaitJump(hopper);
    Land(hopper);
    WaitJump(hopper);
    Land(hopper);
    // Landings are stopped at step granularity: back within a step or two, never a hop's drift.
    EXPECT_NEAR(hopper->transform->position().x, start, 0.3f) << "one hop left and one right";
  }
}

class ThrowerTest : public EnemyWorld {};

TEST_F(ThrowerTest, AThrowerWithFireRate3ThrowsAt3And6And9Seconds) {
  GameObject* seed = GameObject::Create("seed");  // stands in for the template; it stays still
  seed->AddComponent<EnemyBullet>();
  GameObject* go = GameObject::Create("thrower");
  go->SetActive(false);
  go->AddComponent<Animator>()->SetController(&_controllers.emplace_back());
  // Added to the controller the animator already has, and before the thrower is switched on, so
  // the Attack trigger exists at its first throw.
  _controllers.back().parameters.push_back({"Attack", AnimatorControllerParameterType::Trigger});
  GameObject* spawn = GameObject::Create("spawn", go->transform);
  spawn->transform->SetLocalPosition(Vector3(-0.5f, 0.2f, 0));
  auto* thrower = go->AddComponent<ThrowAttackAI>();
  thrower->FireRate = 3;
  thrower->Projectile = seed;
  thrower->spawnPoint = spawn->transform;
  go->SetActive(true);
  // Counts the living copies of the seed. The "(Clone)" in the name tells them from the template,
  // and empty or destroyed entries in the object list are passed over.
  auto copies = [] {
    int n = 0;
    for (auto& o : Runtime::Get().objects())
      if (o && !o->_destroyed && o->name == "seed(Clone)") ++n;
    return n;
  };
  std::vector<int> throwFrames;
  // Five frames beyond 9 s leave room for a late third throw, while a fourth at 12 s stays out of
  // reach.
  for (int f = 1; f <= 9 * 60 + 5; ++f) {
    const int before = copies();
    Frame();
    if (copies() > before) throwFrames.push_back(f);
  }
  ASSERT_EQ(throwFrames.size(), 3u);
  // The countdown subtracts float frame times, so each throw may come a frame after the exact time.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(throwFrames[size_t(i)] / 60.f, 3.f * (i + 1), (i + 1.5f) / 60.f);
}

class BulletTest : public EnemyWorld {
 protected:
  // The speed is in units per frame, not per second, and the direction is the bullet's own x axis.
  EnemyBullet* Bullet(Vector3 at, float perFrame) {
    GameObject* go = GameObject::Create("bullet");
    go->transform->SetPosition(at);
    auto* b = go->AddComponent<EnemyBullet>();
    b->_speed = perFrame;
    b->_direction = Vector3(1, 0, 0);
    return b;
  }
};

TEST_F(BulletTest, ItMovesItsSpeedEveryFrameWhateverTheFrameTime) {
  MakeCamera(0);
  EnemyBullet* b = Bullet({0, 0, 0}, 0.1f);
  Frame(10);
  EXPECT_NEAR(b->transform->position().x, 1, 1e-5f);
  // One frame of 0.1 s, six times the usual length, still moves it by just 0.1.
  Runtime::Get().Frame(0.1);
  EXPECT_NEAR(b->transform->position().x, 1.1f, 1e-5f);
}

TEST_F(BulletTest, ItFliesAlongItsOwnAxes) {
  MakeCamera(0);
  EnemyBullet* b = Bullet({0, 0, 0}, 0.1f);
  // Turned half round about z, its own +x points to the world's -x, so ten frames take it to -1
  // instead of 1.
  b->transform->SetEulerAngles(Vector3(0, 0, 180));
  Frame(10);
  EXPECT_NEAR(b->transform->position().x, -1, 1e-5f);
}

TEST_F(BulletTest, FortyOneUnitsBesideTheCameraItIsGoneInThatFrame) {
  MakeCamera(0);
  // All three have speed 0, so only their distance from the camera at 0 decides: 39.95 beside it
  // stays, while 41 beside it and 20.5 above it go.
  EnemyBullet* near = Bullet({39.95f, 0, 0}, 0.f);
  EnemyBullet* far = Bullet({41, 0, 0}, 0.f);
  EnemyBullet* high = Bullet({0, 20.5f, 0}, 0.f);
  // Weak handles turn false when their object is destroyed; the plain pointers must not be used
  // after the frame.
  Weak<GameObject> n(near->gameObject), f(far->gameObject), h(high->gameObject);
  Frame();
  EXPECT_TRUE(n);
  EXPECT_FALSE(f);
  EXPECT_FALSE(h);
}

TEST_F(BulletTest, ThePlayersTouchRemovesItAndNothingElseDoes) {
  MakeCamera(0);
  Floor();
  SpyPlayer* player = MakeSpy({5, 0});
  player->Controller()->SetEnabled(false);
  EnemyBullet* b = Bullet({0, 1, 0}, 0.1f);
  // A trigger on a kinematic body reports touches without being pushed or stopped by what it
  // meets.
  b->gameObject->AddComponent<CircleCollider2D>()->isTrigger = true;
  b->gameObject->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  Block("wall", {1, 0}, {2, 3}, "Platforms");
  Weak<GameObject> bullet(b->gameObject);
  // At 0.1 a frame it is at x = 3 after 30 frames, beyond the wall that spans 1 to 2, and the next
  // 30 would take it to 6, past the player at 5.
  Frame(30);
  ASSERT_TRUE(bullet) << "walls do not stop it";
  Frame(30);
  EXPECT_FALSE(bullet);
}

struct BossCase {
  int level;
  int boss;
};

void PrintTo(const BossCase& c, std::ostream* os) { *os << "level " << c.level << ": boss " << c.boss; }

std::string BossName(const ::testing::TestParamInfo<BossCase>& info) {
  return "Level" + std::to_string(info.param.level);
}

class BossGenerateCases : public EnemyWorld, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossGenerateCases, ThePlaceholderCreatesTheBossOfTheLevelNumber) {
  GameObject* bosses[5];
  for (int i = 0; i < 5; ++i) {
    bosses[i] = GameObject::Create("boss" + std::to_string(i + 1));
  }
  const int saved = LevelLoader::currentLevel;
  // currentLevel is static and shared by all tests, so the old value is put back as soon as the
  // placeholder has run.
  LevelLoader::currentLevel = GetParam().level;
  GameObject* go = GameObject::Create("BossSpawn");
  go->transform->SetPosition(Vector3(12, 3, 0));
  auto* gen = go->AddComponent<BossGenerate>();
  // Each slot gets a template with its own name, boss1 to boss5, so the name of the copy tells
  // which slot was used.
  gen->boss1 = bosses[0];
  gen->boss2 = bosses[1];
  gen->boss3 = bosses[2];
  gen->boss4 = bosses[3];
  gen->boss5 = bosses[4];
  Frame();
  LevelLoader::currentLevel = saved;
  const std::string expected = "boss" + std::to_string(GetParam().boss) + "(Clone)";
  int copies = 0;
  for (auto& o : Runtime::Get().objects()) {
    // The templates lack "(Clone)" and are skipped. Every copy is counted, whatever its name, so a
    // wrong boss or a second one fails the test.
    if (!o || o->name.find("(Clone)") == std::string::npos) continue;
    ++copies;
    EXPECT_EQ(o->name, expected);
    EXPECT_EQ(o->transform->position(), Vector3(12, 3, 0));
  }
  EXPECT_EQ(copies, 1);
}

// 10, 20, 30 and 40 choose bosses 1 to 4. The cases 15 and 1 show that a number outside these
// falls to boss 5, just as 50 does.
INSTANTIATE_TEST_SUITE_P(Levels, BossGenerateCases,
                         ::testing::Values(BossCase{10, 1}, BossCase{20, 2}, BossCase{30, 3}, BossCase{40, 4},
                                           BossCase{50, 5}, BossCase{15, 5}, BossCase{1, 5}),
                         BossName);

}  // namespace
}  // namespace bb::test
