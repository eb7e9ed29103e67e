// The shipped "Game" scene's first frames: the level manager holds the player's body still while
// the level file loads, then lets it go on the start marker; and a player given the fire form
// directly shoots with the Fire button there.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "game/flow/level_manager.h"
#include "game/flow/level_markers.h"
#include "game/level/level_loader.h"
#include "game/physics/tamber_controller.h"
#include "game/player/character_behavior.h"
#include "tests/support/shipped_content_fixture.h"

namespace bb::test {
namespace {

class LevelStart : public ShippedContentTest {
 protected:
  void SetUp() override {
    ShippedContentTest::SetUp();
    Input::Reset();
    PlayerPrefs::SetInt("CurrentLevel", 1);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Game"));
  }
  void TearDown() override {
    Input::Reset();
    ShippedContentTest::TearDown();
  }
  // A frame as the game's loop runs one: input latched first.
  static void Play(int n) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      Frames(1);
    }
  }
  static CharacterBehavior* Player() {
    GameObject* tagged = GameObject::FindWithTag("Player");
    return tagged ? tagged->GetComponent<CharacterBehavior>() : nullptr;
  }
  static bool Loaded() {
    LevelLoader* loader = LevelLoader::_instance.get();
    return loader && loader->loadLevelDone;
  }
  // Frames until the level manager lets the player go; false if it never does.
  static bool RunUntilLetGo() {
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      if (LevelManager* m = LevelManager::Instance(); m && !m->holdsPlayer()) return true;
    }
    return false;
  }
  static Vector3 StartMarker() {
    for (const LevelLoader::Placed& p : LevelLoader::_instance->placed())
      if (p.copy && p.copy->GetComponent<StartPlayer>()) return p.copy->transform->position();
    ADD_FAILURE() << "no start marker placed";
    return {};
  }
};

TEST_F(LevelStart, ThePlayerIsHeldWhileTheLevelLoadsThenLetGoOnTheStartMarker) {
  CharacterBehavior* player = Player();
  ASSERT_NE(player, nullptr);
  const Vector3 before = player->transform->position();
  int heldFrames = 0;
  for (int i = 0; i < 120 && !Loaded(); ++i, ++heldFrames) {
    Frames(1);
    ASSERT_TRUE(LevelManager::Instance()->holdsPlayer());
    EXPECT_FALSE(player->Controller()->enabled()) << "frame " << i;
    EXPECT_EQ(player->transform->position(), before) << "a held player does not fall, frame " << i;
  }
  ASSERT_TRUE(Loaded());
  EXPECT_GT(heldFrames, 0) << "the level file takes a frame or more to arrive";
  ASSERT_TRUE(RunUntilLetGo());
  EXPECT_TRUE(player->Controller()->enabled());
  const Vector3 marker = StartMarker();
  EXPECT_FLOAT_EQ(player->transform->position().x, marker.x);
  EXPECT_FLOAT_EQ(player->transform->position().y, marker.y);
  EXPECT_EQ(player->currentState, CharacterBehavior::STATE::NORMAL);
}

TEST_F(LevelStart, APlayerGivenTheFireFormShootsWithTheFireButton) {
  ASSERT_TRUE(RunUntilLetGo());
  CharacterBehavior* player = Player();
  player->currentState = CharacterBehavior::STATE::FLOWER;
  Play(20);
  ASSERT_EQ(GameObject::Find("Fireball(Clone)"), nullptr);
  Input::SetButton("Fire", true);
  Play(2);
  Input::SetButton("Fire", false);
  EXPECT_NE(GameObject::Find("Fireball(Clone)"), nullptr);
  Play(5);
  EXPECT_EQ(player->currentState, CharacterBehavior::STATE::FLOWER);
}

}  // namespace
}  // namespace bb::test
