// The level manager, the markers and the player's bounds: checkpoints, deaths, hearts, respawns,
// the flag and the castle gate, in small levels built in code.
#include <gtest/gtest.h>

#include "tests/game/flow/flow_world.h"

namespace bb::test {
namespace {

using Edge = PlayerBounds::BoundsBehavior;

// Build() has already run the level's first frame when it returns, so preferences and static
// values that a test wants in force at the start are set before it.
class LevelFlow : public FlowWorld {};

TEST_F(LevelFlow, TheStartMarkerPlacesThePlayerAndIsTheFirstCheckpoint) {
  Build({.start = {5, 0}});
  EXPECT_FLOAT_EQ(X(player), 5);
  // The 0.5 comes from Build(), which centres the start marker half a unit above the feet's
  // height.
  EXPECT_EQ(manager->currentCheckPoint, Vector3(5, 0.5f, 0));
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(LevelFlow, ALevelStartsUnpausedWhateverTheSceneBeforeLeft) {
  Time::timeScale = 0;
  Build();
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

// The respawn point moves with every checkpoint touched, back to an earlier one too; the player
// comes back there facing right, in the normal form and with the camera 2.4 units past it.
TEST_F(LevelFlow, RespawnAtTheLastCheckpointTouchedFacingRight) {
  // The loop below kills the player three times and expects a respawn each time; the two hearts of
  // a plain start would end the game at the second death.
  PlayerPrefs::SetInt("Life", 4);
  Build();
  MakeInput();
  Marker<CheckPoint>("A", {10, 1}, {1, 2});
  Marker<CheckPoint>("B", {20, 1}, {1, 2});
  struct Step {
    const char* name;
    float walkTo;
    float checkpoint;
  };
  for (Step s : {Step{"A", 10, 10}, Step{"B", 20, 20}, Step{"A again", 10, 10}}) {
    SCOPED_TRACE(s.name);
    Place({s.walkTo - 0.8f, 0});
    Axis("Horizontal", s.walkTo > X(player) ? 1.f : -1.f);
    ASSERT_TRUE(FrameUntil([&] { return manager->currentCheckPoint.x == s.checkpoint; }, 60));
    Axis("Horizontal", -1);  // facing left when it dies
    Frame(5);
    Axis("Horizontal", 0);
    // The player dies in the flower form, so the check for the normal form below shows that the
    // respawn resets it.
    player->GetFlower();
    manager->KillPlayer();
    Seconds(2.1f);
    EXPECT_FALSE(Dead());
    EXPECT_TRUE(player->IsFacingRight());
    EXPECT_FLOAT_EQ(X(player), s.checkpoint);
    EXPECT_EQ(player->currentState, CharacterBehavior::STATE::NORMAL);
    EXPECT_TRUE(player->hidenState) << "a respawn starts with the protected second";
    // For the checkpoint at 10 this is 10 + 20 / 2 - 2.4 = 17.6: the view's left edge lies at 7.6
    // and the player stands 2.4 inside it.
    EXPECT_FLOAT_EQ(CameraX(), s.checkpoint + camera->CameraBounds().size().x / 2 - 2.4f);
    EXPECT_TRUE(camera->FollowsPlayer());
    // Lets the protected second run out before the next round.
    Seconds(1.1f);
  }
}

TEST_F(LevelFlow, WithTwoHeartsTheFirstDeathRespawnsAndTheSecondEndsTheGame) {
  // With no coins the total stays under the 100 that a continue costs, so the game-over panel
  // comes up directly.
  GameManager::_gotCoin = 0;
  Build();
  ASSERT_EQ(GameManager::_heart, 2);
  manager->KillPlayer();
  EXPECT_EQ(ui->lifeText->text, "x1");
  EXPECT_FALSE(camera->FollowsPlayer()) << "the camera waits while the player dies";
  // 1.9 s and then 0.2 s more bracket the 2 s between death and respawn.
  Seconds(1.9f);
  EXPECT_TRUE(Dead());
  Seconds(0.2f);
  EXPECT_FALSE(Dead());

  Seconds(1.1f);
  manager->KillPlayer();
  EXPECT_EQ(ui->lifeText->text, "x0");
  Seconds(2.1f);
  EXPECT_TRUE(Dead()) << "no respawn without a heart";
  EXPECT_EQ(ui->openPanel(), nullptr) << "the game-over routine waits 1 s";
  // 3.1 s after the second death: the 2 s of dying and the routine's 1 s have both passed.
  Seconds(1);
  EXPECT_EQ(ui->openPanel(), ui->gameOverPanel) << "too few coins for a continue";
  EXPECT_EQ(ui->result(), UIManager::Result::GameOver);
  EXPECT_TRUE(GameManager::isGameOver) << "out of hearts is as over as out of time";
}

TEST_F(LevelFlow, FallingBelowTheBoundsKillsOnce) {
  Build();
  // The view box reaches down to 4.125 - 12.5 = -8.375, and this puts the player's centre at
  // -11.5.
  Place({3, -12});
  Frame();
  EXPECT_TRUE(Dead());
  EXPECT_EQ(GameManager::_heart, 1);
  // Half a second is shorter than the 2 s to the respawn, so the player is dead and out of bounds
  // throughout, and a repeated test would cost the second heart.
  Frame(30);
  EXPECT_EQ(GameManager::_heart, 1) << "a dead player is not tested again";
}

TEST_F(LevelFlow, TheLeftEdgeFollowsTheCameraAndHoldsThePlayer) {
  Build();
  MakeInput();
  Axis("Horizontal", 1);
  ASSERT_TRUE(FrameUntil([this] { return CameraX() > 25; }, 600));
  Axis("Horizontal", -1);
  Seconds(3);
  const float left = CameraX() - camera->CameraBounds().size().x / 2;
  EXPECT_NEAR(X(player) - 0.5f, left, 0.2f) << "held at the view's left edge";
  EXPECT_GT(CameraX(), 25) << "the camera never goes back";
}

TEST_F(LevelFlow, AConstrainedRightEdgeStaysAtTheFirstScreen) {
  Build({.right = Edge::Constrain});
  MakeInput();
  Axis("Horizontal", 1);
  Seconds(4);
  // The box keeps its wake-up place, so the limit is 9.5 + 10 = 19.5 however far the camera has
  // moved since.
  const float right = camera->CameraBounds().max().x;
  EXPECT_NEAR(X(player) + 0.5f, right, 0.2f);
}

TEST_F(LevelFlow, TheCameraGoesOnPastTheFlagOnlyAsFarAsKeepsTheGateInView) {
  // Level 1's gate stands 15 past its flag; a camera stopped at the flag lost the player.
  Build();
  MakeInput();
  Marker<Finish>("Flag", {30, 4}, {0.5f, 9});
  Marker<CastleGate>("Gate", {45, 1}, {1, 2});
  Axis("Horizontal", 1);
  float cameraAtGate = 0, playerAtGate = 0;
  // The condition also records positions in every frame. The player's is taken only while it is
  // active, so playerAtGate keeps the last place before the gate hid it.
  ASSERT_TRUE(FrameUntil([&] {
    cameraAtGate = CameraX();
    if (player->gameObject->activeSelf()) playerAtGate = X(player);
    return !player->gameObject->activeSelf();
  }, 900));
  const float halfView = camera->CameraBounds().extents.x;
  EXPECT_LT(playerAtGate + 0.5f, cameraAtGate + halfView) << "the player walks into the gate in view";
  EXPECT_LT(45 + 0.5f, cameraAtGate + halfView) << "the gate is in view";
  // The view may reach two units past the gate's centre, which stops the camera at 45 + 2 - 10 =
  // 37, beyond the flag at 30.
  EXPECT_LE(cameraAtGate, 45 + 2 - halfView + 0.01f) << "and the camera went no further than that";
}

TEST_F(LevelFlow, WithoutAGateTheFlagStopsTheCamera) {
  Build();
  MakeInput();
  Marker<Finish>("Flag", {30, 4}, {0.5f, 9});
  Axis("Horizontal", 1);
  // Crossing the flag shows as the camera no longer following; the player itself walks on.
  ASSERT_TRUE(FrameUntil([this] { return !camera->FollowsPlayer(); }, 600));
  const float stopped = CameraX();
  Seconds(1);
  EXPECT_FLOAT_EQ(CameraX(), stopped);
  EXPECT_GT(X(player), 30);
}

TEST_F(LevelFlow, TheGateHidesThePlayerAndClearsTheLevelOneSecondLater) {
  // Both values are stored before Build() so that the level runs as number 4.
  PlayerPrefs::SetInt("CurrentLevel", 4);
  PlayerPrefs::SetInt("Level", 4);
  Build();
  MakeInput();
  Marker<CastleGate>("Gate", {12, 1}, {1, 2});
  Axis("Horizontal", 1);
  ASSERT_TRUE(FrameUntil([this] { return !player->gameObject->activeSelf(); }, 300));
  EXPECT_EQ(ui->openPanel(), nullptr);
  Seconds(1.05f);
  EXPECT_EQ(ui->openPanel(), ui->levelClearPanel);
  EXPECT_TRUE(ui->maskPanel->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale, 0);
  EXPECT_EQ(ui->result(), UIManager::Result::Cleared);
  // The stars are saved under the level just played, while Level and CurrentLevel both move on to
  // 5.
  EXPECT_EQ(PlayerPrefs::GetInt("Star4"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 5);
}

}  // namespace
}  // namespace bb::test
