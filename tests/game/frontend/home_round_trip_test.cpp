// From the home screen into a level and back: what survives the scene loads (the ad front, the
// social wrapper, the audio manager), the banner hidden in play and back at home, and the home
// screen showing what a level clear stored.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "game/core/game_manager.h"
#include "game/flow/audio_manager.h"
#include "game/flow/ui_manager.h"
#include "game/frontend/ad_mananger.h"
#include "game/frontend/game_center.h"
#include "game/level/level_loader.h"
#include "tests/game/frontend/home_scene_fixture.h"

namespace bb::test {
namespace {

class HomeRoundTripTest : public HomeSceneTest {
 protected:
  void SetUp() override {
    HomeSceneTest::SetUp();
    LevelLoader::deterministicFetch = true;
  }
  void TearDown() override {
    LevelLoader::deterministicFetch = false;
    HomeSceneTest::TearDown();
  }
};

TEST_F(HomeRoundTripTest, IntoLevelOneAndBackHome) {
  OpenHome();
  ASSERT_TRUE(EventSystem::ClickByName("AcceptButton"));
  ASSERT_TRUE(EventSystem::ClickByName("PlayButton"));
  Frames(1);
  AdMananger* front = AdMananger::Instance();
  GameCenter* social = GameCenter::Instance();
  AudioManager* audio = AudioManager::Instance();
  ASSERT_TRUE(front && social && audio);
  EXPECT_TRUE(ads.bannerShowing());
  ASSERT_TRUE(EventSystem::ClickByName("LevelButton1"));
  Frames(3);
  ASSERT_EQ(SceneManager::GetActiveScene().name, "Game");
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 1);
  EXPECT_FALSE(ads.bannerShowing()) << "no banner while a level plays";
  EXPECT_EQ(AdMananger::Instance(), front) << "the ad front lives on in the level";
  EXPECT_EQ(HomeManager::Instance(), nullptr);

  // The level is cleared: the clear's own writes (three stars, the next level unlocked).
  PlayerPrefs::SetInt("Star1", 3);
  PlayerPrefs::SetInt("Level", 2);
  PlayerPrefs::SetInt("CurrentLevel", 2);
  PlayerPrefs::SetInt("Coin", 42);
  ASSERT_NE(GameManager::_UIManager.get(), nullptr);
  GameManager::_UIManager->QuitToHome();
  Frames(3);
  ASSERT_EQ(SceneManager::GetActiveScene().name, "Home");
  EXPECT_EQ(GameCenter::Instance(), social) << "the first social wrapper stays";
  EXPECT_EQ(AudioManager::Instance(), audio);
  EXPECT_NE(AdMananger::Instance(), front) << "the home screen's new front took over";
  EXPECT_TRUE(ads.bannerShowing());
  EXPECT_FALSE(Home()->policyPanel->activeSelf());
  EXPECT_EQ(Home()->coinText->text, "42");
  OpenLevels();
  LevelPanel* levels = Levels();
  GameObject* first = levels->_itemList[0];
  GameObject* second = levels->_itemList[1];
  EXPECT_EQ(first->transform->Find("Star")->gameObject->GetComponent<Image>()->sprite, levels->starBg[2]);
  EXPECT_EQ(second->GetComponent<Image>()->sprite, levels->openBg);
  EXPECT_EQ(levels->_itemList[2]->GetComponent<Image>()->sprite, levels->lockBg);
  EXPECT_EQ(EventSystem::Get().currentSelected()->gameObject, second) << "the new level is where the focus opens";
}

}  // namespace
}  // namespace bb::test
