// The patrol walker: walls and edges turn it, and a waiting walker stands still until the player
// comes within one view width.
#include <gtest/gtest.h>

#include "tests/game/enemies/enemy_world.h"

namespace bb::test {
namespace {

class SimpleWalkTest : public EnemyWorld {
 protected:
  static SimpleWalk* Walk(GameObject* go) { return go->GetComponent<SimpleWalk>(); }
  static float EnemyX(GameObject* go) { return go->transform->position().x; }
};

TEST_F(SimpleWalkTest, TurnsAtAWallAndMirrorsItself) {
  Floor();
  // The wall's right face is at x = -2 and the walker is half a tile wide to each side, so its
  // centre turns at -1.5. At 3 units/s that takes about 30 frames, and the 0.15 tolerance is three
  // frames of travel.
  Block("wall", {-3, 0}, {-2, 3});
  GameObject* w = Walker({0, 0}, [](GameObject& go) { Walk(&go)->Speed = 3; });
  ASSERT_TRUE(FrameUntil([&] { return Walk(w)->_direction.x > 0; }, 120)) << EnemyX(w);
  EXPECT_NEAR(EnemyX(w), -1.5f, 0.15f) << "turned where its side met the wall";
  // The sprite faces left at scale 1, so walking right shows as -1.
  EXPECT_FLOAT_EQ(w->transform->localScale().x, -1);
  Frame(30);
  EXPECT_GT(EnemyX(w), -1.4f);
}

TEST_F(SimpleWalkTest, AvoidFallingTurnsAtAnEdgeAndWithoutItTheWalkerFalls) {
  Block("ledge", {-2, -1}, {4, 0});
  GameObject* careful = Walker({0, 0}, [](GameObject& go) {
    Walk(&go)->Speed = 3;
    Walk(&go)->AvoidFalling = true;
  });
  GameObject* careless = Walker({2, 0}, [](GameObject& go) { Walk(&go)->Speed = 3; });
  // The careless walker covers the 4 units to the left end in about 80 frames and has the rest to
  // drop. Positions are centres, so an enemy standing on the ledge is at y = 0.5.
  Frame(120);
  EXPECT_GT(careful->transform->position().y, 0) << "still on the ledge";
  EXPECT_GE(EnemyX(careful), -2);
  EXPECT_LT(careless->transform->position().y, -1) << "walked off the left end";
}

TEST_F(SimpleWalkTest, AWaitingWalkerStandsStillUntilThePlayerIsWithinOneViewWidth) {
  Floor(-20, 80);
  CameraController* camera = MakeCamera(0);
  SpyPlayer* player = MakeSpy({0, 0});
  Frame();
  // The waiting distance is the camera's view width, so every position below is derived from it
  // and not from a fixed number.
  const float width = camera->CameraBounds().size().x;
  ASSERT_GT(width, 10);
  GameObject* w = Walker({width + 5, 0}, [](GameObject& go) {
    Walk(&go)->Speed = 2;
    Walk(&go)->waitingPlayer = true;
  });
  Frame(2);  // the first frame walks: the waiting rule takes effect from the next one
  const float start = EnemyX(w);
  Frame(60);
  EXPECT_FLOAT_EQ(EnemyX(w), start) << "the player is a view width and more away";
  EXPECT_FLOAT_EQ(Walk(w)->currentSpeed, 0);
  // Leaves a distance of width - 2, just inside the limit.
  player->transform->SetPosition(Vector3(start - width + 2, 0.5f, 0));
  Frame(60);
  EXPECT_LT(EnemyX(w), start - 1) << "walks once the player is within the view width";
  player->transform->SetPosition(Vector3(-15, 0.5f, 0));
  // A few frames for the walker to notice and stop before its resting place is recorded.
  Frame(5);
  const float stopped = EnemyX(w);
  Frame(30);
  EXPECT_FLOAT_EQ(EnemyX(w), stopped) << "and stops again when the player moves away";
}

}  // namespace
}  // namespace bb::test
