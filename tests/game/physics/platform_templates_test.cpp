// The platform templates that levels place, used as a level would use them.
#include "engine/core/resources.h"
#include "engine/platform/application.h"
#include "game/physics/fall_down.h"
#include "game/physics/path_movement.h"
#include "tests/game/physics/controller_world.h"

namespace bb::test {
namespace {

class PlatformTemplates : public ControllerWorld {
 protected:
  void SetUp() override {
    ControllerWorld::SetUp();
    // Kept so that TearDown can put back whatever path was set before. The cache is then emptied,
    // so templates are read from the shipped content and not reused from another folder.
    _dataPath = Application::dataPath();
    Application::SetDataPath(BB_CONTENT_DIR);
    Resources::UnloadAll();
  }
  void TearDown() override {
    ControllerWorld::TearDown();
    // Emptied after the world is taken down and before the old path returns, so no template read
    // from the shipped content is handed out under that path.
    Resources::UnloadAll();
    Application::SetDataPath(_dataPath);
  }
  // A copy of the template with its pivot (the middle of its left tile) at `at`.
  static GameObject* Place(const std::string& path, Vector3 at) {
    const GameObject* original = Resources::LoadTemplate(path);
    EXPECT_NE(original, nullptr) << path;
    // EXPECT does not stop the test, so a missing template comes back as null and the caller has
    // to check for it.
    return original ? Instantiate(original, at, Vector3::zero()) : nullptr;
  }
  static float TopOf(GameObject* go) { return go->GetComponent<BoxCollider2D>()->bounds().max().y; }

 private:
  std::string _dataPath;
};

TEST_F(PlatformTemplates, TheSolidMovingPlatformCarriesABodyAlongItsRoute) {
  GameObject* platform = Place("Platforms/MovingPlatform", {0, 2, 0});
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->layer, Layer("MovingPlatforms"));
  // The pivot is the middle of a tile, so a platform placed at y = 2 has its top half a tile
  // higher.
  EXPECT_FLOAT_EQ(TopOf(platform), 2.5f);
  TamberController* body = Body("rider", {1, 2.5f});
  Steps(150);
  EXPECT_TRUE(body->State().OnAMovingPlatform);
  EXPECT_GT(platform->transform->position().x, 2);
  // The body was put 1 tile right of the pivot and must keep that distance; the slack allows for a
  // small lag behind the platform.
  EXPECT_NEAR(X(body) - platform->transform->position().x, 1, 0.05f);
  EXPECT_NEAR(Bottom(body), 2.5f, kTol);
}

TEST_F(PlatformTemplates, TheOneWayMovingPlatformIsJumpedThroughAndRidden) {
  Block("ground", {-10, -1}, {10, 0});
  GameObject* platform = Place("Platforms/MovingOneWayPlatform", {0, 2, 0});
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->layer, Layer("MovingOneWayPlatforms"));
  TamberController* body = Body("jumper", {0.5f, 0});
  Steps(2);
  body->SetVerticalForce(12);
  // One step lets the jump take effect; otherwise StepUntil could stop at once on the grounded
  // state from before it.
  Steps(1);
  StepUntil([&] { return body->State().IsGrounded(); });
  // The ground's top is at 0, so a body that fell back without passing through the platform fails
  // here.
  EXPECT_NEAR(Bottom(body), TopOf(platform), kTol);
  Steps(2);
  EXPECT_TRUE(body->State().OnAMovingPlatform);
  EXPECT_EQ(body->StandingOn(), platform);
}

TEST_F(PlatformTemplates, TheFallingPlatformDropsUnderThePlayerOnly) {
  GameObject* forEnemy = Place("Platforms/FallingPlatform", {-10, 2, 0});
  GameObject* forPlayer = Place("Platforms/FallingPlatform", {10, 2, 0});
  ASSERT_TRUE(forEnemy && forPlayer);
  EXPECT_EQ(forEnemy->layer, Layer("Platforms"));
  // Each body starts 1 tile right of its platform's pivot and drops onto it; the platforms stand
  // 20 tiles apart, so neither body meets the other's.
  Body("enemy", {-9, 4});
  PlayerBody({11, 4});
  Frames(60);
  EXPECT_FLOAT_EQ(forEnemy->transform->position().y, 2);
  EXPECT_TRUE(forPlayer->GetComponent<FallDown>()->_isFalled);
  EXPECT_LT(forPlayer->transform->position().y, 2);
  // The player's platform has to sink out of the level before it is switched off, hence the long
  // run; the enemy's copy must outlast it.
  Frames(60 * 12);
  EXPECT_FALSE(forPlayer->activeSelf());
  EXPECT_TRUE(forEnemy->activeSelf());
}

}  // namespace
}  // namespace bb::test
