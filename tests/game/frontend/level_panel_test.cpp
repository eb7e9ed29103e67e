// Level selection on the shipped home screen: pages of twenty, locks, stars, the page indicator,
// and what choosing a level stores.
#include "game/frontend/level_panel.h"

#include <climits>

#include "engine/ui/button.h"
#include "tests/game/frontend/home_scene_fixture.h"

namespace bb::test {
namespace {

// The panel has twenty item slots that every page reuses. Slot k, counted from 0, shows level
// panelIndex * 20 + k + 1: slot 2 is level 3 on the first page and level 23 on the second. The
// helpers take the slot, not the level, and look the panel up afresh on each call, so they stay
// valid after the scene is reloaded.
class LevelPanelTest : public HomeSceneTest {
 protected:
  static GameObject* Item(int k) { return Levels()->_itemList[static_cast<size_t>(k)]; }
  static Text* Number(int k) { return Item(k)->transform->Find("Text")->gameObject->GetComponent<Text>(); }
  static Image* Stars(int k) { return Item(k)->transform->Find("Star")->gameObject->GetComponent<Image>(); }
  // Whether a level is open is judged by its background picture, which is what the player sees.
  static bool Open(int k) { return Item(k)->GetComponent<Image>()->sprite == Levels()->openBg; }
  static std::string Page() { return Levels()->pageText->text; }
};

TEST_F(LevelPanelTest, AFreshInstallOpensLevelOneWhenThePanelFirstShows) {
  OpenHome();
  EXPECT_FALSE(PlayerPrefs::HasKey("Level")) << "written by the panel, not by the home screen";
  OpenLevels();
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
  EXPECT_TRUE(Open(0));
  EXPECT_EQ(Number(0)->text, "1");
  EXPECT_FALSE(Stars(0)->enabled()) << "open but never cleared: no stars";
  // The loop starts at 1 because slot 0 is level 1, the one level open from the start.
  for (int k = 1; k < LevelPanel::kLevelsPerPage; ++k) {
    EXPECT_FALSE(Open(k)) << k;
    EXPECT_FALSE(Number(k)->enabled()) << k;
  }
  EXPECT_EQ(Page(), "1/5");
  EXPECT_EQ(Home()->page(), 1);
}

TEST_F(LevelPanelTest, WithLevel23TheSecondPageOpensThreeAndALockedTapDoesNothing) {
  PlayerPrefs::SetInt("Level", 23);
  // A recognisable earlier choice: if the locked tap below stored anything, this 5 would be
  // overwritten.
  PlayerPrefs::SetInt("CurrentLevel", 5);
  OpenHome();
  OpenLevels();
  ASSERT_EQ(Levels()->_itemList.size(), size_t(LevelPanel::kLevelsPerPage));
  for (int k = 0; k < 20; ++k) {
    EXPECT_TRUE(Open(k)) << k;
    EXPECT_EQ(Number(k)->text, std::to_string(k + 1));
  }
  Levels()->PrePanel();  // nothing before the first page
  EXPECT_EQ(Levels()->panelIndex, 0);
  Levels()->NextPanel();
  Frames(1);
  EXPECT_EQ(Page(), "2/5");
  for (int k = 0; k < 20; ++k) {
    SCOPED_TRACE("level " + std::to_string(k + 21));
    // Level 23 is the last open one, so only slots 0 to 2 (levels 21 to 23) are open; locked slots
    // also hide their number.
    EXPECT_EQ(Open(k), k < 3);
    EXPECT_EQ(Number(k)->enabled(), k < 3);
    if (k < 3) {
      EXPECT_EQ(Number(k)->text, std::to_string(k + 21));
    }
  }
  // LoadLevel() takes the position on the page counted from 1, unlike the slot helpers: 20 + 4 =
  // 24.
  Levels()->LoadLevel(4);  // level 24, locked
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 5);
  EXPECT_FALSE(SceneManager::hasPendingLoad());
  // Five steps from index 1 would lead to 6, so the index has to stop at 4, which the label shows
  // as page 5.
  for (int i = 0; i < 5; ++i) Levels()->NextPanel();
  EXPECT_EQ(Levels()->panelIndex, 4) << "nothing after the last page";
  Frames(1);
  EXPECT_EQ(Page(), "5/5");
}

TEST_F(LevelPanelTest, ChoosingAnOpenLevelStoresItHidesTheBannerAndLoadsTheGame) {
  PlayerPrefs::SetInt("Level", 23);
  OpenHome();
  ads.Initialize();
  ASSERT_TRUE(ads.bannerShowing()) << "the ad front asked for the banner on the home screen";
  OpenLevels();
  Levels()->NextPanel();
  // Position 3 on page 2 is 20 + 3 = 23, exactly the highest open level, so this also checks that
  // the limit is inclusive.
  Levels()->LoadLevel(3);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 23);
  EXPECT_FALSE(ads.bannerShowing());
  // No frame has run since the choice, so the scene change is still queued, while the stored level
  // and the hidden banner take effect at once.
  EXPECT_TRUE(SceneManager::hasPendingLoad());
}

TEST_F(LevelPanelTest, StarPictures) {
  struct Case {
    const char* name;
    int stored;
    int picture;  // entry of starBg, -1: none shown
  };
  // The picture index is the star count less one, with counts above three treated as three: 2
  // gives entry 1, while 4 and INT_MAX give entry 2. Zero and negative counts show no picture.
  const Case cases[] = {{"never cleared", 0, -1}, {"negative", -4, -1}, {"one", 1, 0}, {"two", 2, 1},
                        {"three", 3, 2},          {"four (unvalidated store)", 4, 2}, {"huge", INT_MAX, 2}};
  // All twenty levels of the first page are open, so a missing star picture can only come from the
  // stored count and not from a lock.
  PlayerPrefs::SetInt("Level", 20);
  // The keys count from 1 and the slots from 0: cases[0] is stored as Star1 and checked on slot 0.
  for (size_t i = 0; i < std::size(cases); ++i) PlayerPrefs::SetInt("Star" + std::to_string(i + 1), cases[i].stored);
  OpenHome();
  OpenLevels();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    Image* stars = Stars(static_cast<int>(i));
    EXPECT_EQ(stars->enabled(), cases[i].picture >= 0);
    if (cases[i].picture >= 0) {
      EXPECT_EQ(stars->sprite, Levels()->starBg[static_cast<size_t>(cases[i].picture)]);
    }
  }
}

TEST_F(LevelPanelTest, TheFocusOpensOnTheHighestOpenLevelOfThePage) {
  PlayerPrefs::SetInt("Level", 3);
  OpenHome();
  // The policy is hidden directly, without being accepted, so that it does not keep the focus from
  // the level panel.
  Home()->policyPanel->SetActive(false);
  OpenLevels();
  // Levels 1 to 3 are open, so the highest is in slot 2.
  EXPECT_EQ(EventSystem::Get().currentSelected(), Item(2)->GetComponent<Button>());
}

}  // namespace
}  // namespace bb::test
