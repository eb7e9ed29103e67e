// The home screen's own controls: balance, sound switch, the rewarded video, the rate reward,
// Escape / Back, the focus, and the policy panel.
#include "game/frontend/home_manager.h"

#include <climits>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/audio_manager.h"
#include "game/frontend/policy.h"
#include "game/level/level_loader.h"
#include "tests/game/frontend/home_scene_fixture.h"

namespace bb::test {
namespace {

class HomeManagerTest : public HomeSceneTest {
 protected:
  void AcceptPolicy() {
    Home()->policyPanel->GetComponent<Policy>()->AcceptPolicy();
    Frames(1);
  }
  static Button* Focused() { return EventSystem::Get().currentSelected(); }
  static Button* ButtonAt(const std::string& path) { return Object(path)->GetComponent<Button>(); }
  // Waits on the stand-in's clock until a video is ready, then plays it for `seconds`.
  void WatchVideo(float seconds) {
    // The clock goes up one second at a time and stops at the first ready video. The bound of 60
    // steps turns a video that never loads into a failed check instead of an endless loop.
    for (int i = 0; i < 60 && !ads.IsRewardedVideoReady(); ++i) clock += 1;
    ASSERT_TRUE(ads.IsRewardedVideoReady());
    // The offer dialog opens before the video plays, as it does for a player. How far the clock
    // moves before Close decides whether the video counts as completed.
    Home()->ShowRewardVideo();
    Home()->PlayRewardVideo();
    ASSERT_TRUE(ads.presenting());
    clock += seconds;
    ads.Close();
  }
};

TEST_F(HomeManagerTest, AFreshInstall) {
  OpenHome();
  EXPECT_EQ(Home()->coinText->text, "0");
  EXPECT_TRUE(Home()->rate1->activeSelf());
  EXPECT_TRUE(Home()->policyPanel->activeSelf());
  EXPECT_EQ(Home()->soundImage->sprite, Home()->soundOn);
  EXPECT_EQ(Home()->OpenPanelName(), "");
  EXPECT_EQ(Focused(), Home()->policyFocus) << "the policy must be answered first";
}

TEST_F(HomeManagerTest, TheSoundSwitchFlipsAndIsAppliedAtTheNextStart) {
  OpenHome();
  Home()->ToggleSound();
  EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
  EXPECT_EQ(Home()->soundImage->sprite, Home()->soundOff);
  Home()->ToggleSound();
  EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 0);
  EXPECT_EQ(Home()->soundImage->sprite, Home()->soundOn);
  // A saved "off" shows at the next start, whatever the ad layer's own switch says.
  for (int removeAds : {0, 1}) {
    SCOPED_TRACE(removeAds);
    PlayerPrefs::SetInt("Sound", 1);
    PlayerPrefs::SetInt("RemoveAds", removeAds);
    OpenHome();
    EXPECT_EQ(Home()->soundImage->sprite, Home()->soundOff);
  }
}

TEST_F(HomeManagerTest, AnAbortedVideoLogsFalseAndPaysNothing) {
  PlayerPrefs::SetInt("Coin", 40);
  OpenHome();
  ads.Initialize();
  Log::BeginCapture();
  // One second short of the full length, the close reports False and the 40 coins stay. The
  // full-length run after it adds 25, so the balance ends at 65.
  WatchVideo(ads.videoLength() - 1);
  EXPECT_TRUE(Log::Captured("Closed rewarded from: LocalAds -> Completed False"));
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 40);
  WatchVideo(ads.videoLength());
  EXPECT_TRUE(Log::Captured("Closed rewarded from: LocalAds -> Completed True"));
  Log::EndCapture();
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 65);
  EXPECT_EQ(Home()->coinText->text, "65");
  EXPECT_FALSE(Home()->rewardVideo->activeSelf());
}

TEST_F(HomeManagerTest, PlayingAVideoWhenNoneIsReadyShowsNothingAndPaysNothing) {
  OpenHome();
  ads.Initialize();  // clock 0: nothing loaded yet
  Home()->ShowRewardVideo();
  Home()->PlayRewardVideo();
  EXPECT_FALSE(ads.presenting());
  EXPECT_FALSE(Home()->rewardVideo->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 0);
}

TEST_F(HomeManagerTest, RatePaysOnceHidesItselfAndOpensTheStorePage) {
  // The balance starts 100 below INT_MAX, so a reward above 100 would overflow a plain int sum;
  // the expected result is the maximum itself.
  PlayerPrefs::SetInt("Coin", INT_MAX - 100);
  OpenHome();
  Home()->Rate();
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), INT_MAX) << "the sum saturates instead of wrapping round";
  EXPECT_EQ(PlayerPrefs::GetInt("Rate"), 1);
  EXPECT_FALSE(Home()->rate1->activeSelf());
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0], "https://store.brickbound.example/details?id=org.brickbound.game");
  OpenHome();
  EXPECT_FALSE(Home()->rate1->activeSelf()) << "not offered again";
}

// The bottom row: every icon labelled, evenly spaced about the middle, with no gap once the rate
// button has gone.
TEST_F(HomeManagerTest, ANineDigitBalanceFitsTheCoinBox) {
  PlayerPrefs::SetInt("Coin", 999999999);
  OpenHome();
  ASSERT_EQ(Home()->coinText->text, "999999999");
  EXPECT_LE(Home()->coinText->preferredSize().x, RectTransform::CanvasRectOf(Home()->coinText->gameObject).width);
}

TEST_F(HomeManagerTest, TheIconRowIsLabelledAndClosesUpWhenRateIsHidden) {
  const char* row[] = {"SoundButton", "RateButton", "MoreButton", "FeedbackButton", "LeaderboardButton", "SettingsButton",
                       "QuitButton"};
  // Collects the middle x of each icon still active, in the order of `row`. A hidden icon is left
  // out, so the count drops from seven to six once the rate button goes.
  auto centres = [&] {
    std::vector<float> xs;
    for (const char* name : row)
      if (GameObject* icon = Object(name); icon->activeSelf()) xs.push_back(RectTransform::CanvasRectOf(icon).x + RectTransform::CanvasRectOf(icon).width / 2);
    return xs;
  };
  // The first gap is the reference for the rest, and the first and last centres must add up to
  // 320, which puts the row's middle at x = 160: 40 and 280 would pass, 40 and 290 would not. The
  // size check comes first because xs[1] is read next, and the lambda must return void for
  // ASSERT_GE to compile.
  auto evenAboutTheMiddle = [](const std::vector<float>& xs) {
    ASSERT_GE(xs.size(), 2u);
    const float step = xs[1] - xs[0];
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], step, 0.01f) << i;
    EXPECT_NEAR(xs.front() + xs.back(), 320.0f, 0.01f);
  };
  OpenHome();
  for (const char* name : row) {
    SCOPED_TRACE(name);
    GameObject* label = Object(std::string(name) + "/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->GetComponent<Text>()->text.empty());
  }
  EXPECT_EQ(centres().size(), 7u);
  evenAboutTheMiddle(centres());
  // Rate is second in the row, so a hole left behind would make the first gap about twice the
  // others and fail the spacing check.
  Home()->Rate();
  Frames(1);
  EXPECT_EQ(centres().size(), 6u);
  evenAboutTheMiddle(centres());
}

TEST_F(HomeManagerTest, BackClosesThePanelOnTopAndAsksBeforeQuitting) {
  OpenHome();
  Tap("Cancel");
  EXPECT_TRUE(Home()->policyPanel->activeSelf()) << "Back does not step round the policy";
  EXPECT_EQ(Home()->OpenPanelName(), "");
  AcceptPolicy();
  // The shop is opened over the level panel, so the cancels below must take them off in reverse
  // order; the one after that finds no panel and brings up the quit question.
  Home()->ShowLevelPanel();
  Home()->OpenShop();
  Frames(1);
  EXPECT_EQ(Home()->OpenPanelName(), "ShopPanel");
  Tap("Cancel");
  EXPECT_EQ(Home()->OpenPanelName(), "LevelPanel");
  Tap("Cancel");
  EXPECT_EQ(Home()->OpenPanelName(), "");
  Tap("Cancel");
  EXPECT_EQ(Home()->OpenPanelName(), "QuitPanel");
  EXPECT_EQ(Focused(), Home()->quitFocus) << "the safe answer is the one chosen by Return";
  EXPECT_FALSE(Application::quitRequested());
  Tap("Cancel");
  EXPECT_EQ(Home()->OpenPanelName(), "");
  Home()->AskQuit();
  Frames(1);
  ASSERT_TRUE(EventSystem::ClickByName("QuitYesButton"));
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(HomeManagerTest, BackClosesAnAdOrTheLeaderboardBeforeTheHomeScreenSeesIt) {
  OpenHome();
  AcceptPolicy();
  ads.Initialize();
  // An interstitial has loaded by this time, or the check on ShowInterstitial fails. The shop lies
  // under it so that a Cancel passed on to the home screen would show up as a closed shop.
  clock = 5;
  Home()->OpenShop();
  Frames(1);
  ASSERT_TRUE(ads.ShowInterstitial([](const std::string&) {}));
  Tap("Cancel");
  EXPECT_FALSE(ads.presenting());
  EXPECT_EQ(Home()->OpenPanelName(), "ShopPanel") << "one Back, one close";
  Home()->ShowLeaderBoard();
  EXPECT_TRUE(social.leaderboardShowing());
  Tap("Cancel");
  EXPECT_FALSE(social.leaderboardShowing());
  EXPECT_EQ(Home()->OpenPanelName(), "ShopPanel");
}

TEST_F(HomeManagerTest, ClosingAPanelGivesTheFocusBackToTheButtonThatOpenedIt) {
  OpenHome();
  AcceptPolicy();
  EXPECT_EQ(Focused(), Home()->homeFocus);
  Button* shop = ButtonAt("ShopButton");
  EventSystem::Get().SetSelectedGameObject(shop->gameObject);
  shop->Press();
  Frames(1);
  EXPECT_EQ(Focused(), Home()->shopFocus);
  EXPECT_FALSE(FocusNavigation::Reachable(shop)) << "covered by the shop";
  Tap("Cancel");
  EXPECT_EQ(Focused(), shop);
}

TEST_F(HomeManagerTest, AfterAVideoTheFocusIsBackOnTheVideoButton) {
  OpenHome();
  AcceptPolicy();
  ads.Initialize();
  clock = 5;
  Button* video = ButtonAt("VideoButton");
  // Two layers follow this press, the offer dialog and then the video. Both must be gone before
  // the focus can land on the button that started it all.
  video->Select();
  video->Press();
  Frames(1);
  EXPECT_EQ(Focused(), Home()->rewardFocus);
  Focused()->Press();  // WATCH
  Frames(1);
  ASSERT_TRUE(ads.presenting());
  ads.Close();
  Frames(2);
  EXPECT_EQ(Focused(), video);
}

TEST_F(HomeManagerTest, JumpChoosesTheFocusedButtonAsReturnDoes) {
  OpenHome();
  Tap("Jump");
  EXPECT_FALSE(Home()->policyPanel->activeSelf());
  EXPECT_EQ(Focused(), Home()->homeFocus);
  Tap("Jump");
  EXPECT_EQ(Home()->OpenPanelName(), "LevelPanel");
  // A pad's A is Jump and Submit at once: one press.
  LevelLoader::deterministicFetch = true;
  Input::SetButton("Jump", true);
  Input::SetButton("Submit", true);
  Frames(1);
  Input::SetButton("Jump", false);
  Input::SetButton("Submit", false);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Game");
  // The flag is static and would carry over into later tests. The checks made since it was set are
  // EXPECTs, which go on after a failure, so this reset is still reached.
  LevelLoader::deterministicFetch = false;
}

TEST_F(HomeManagerTest, ThePolicyStaysUntilAccepted) {
  OpenHome();
  EXPECT_TRUE(Home()->policyPanel->activeSelf());
  OpenHome();
  EXPECT_TRUE(Home()->policyPanel->activeSelf());
  AcceptPolicy();
  EXPECT_EQ(PlayerPrefs::GetInt("PolicyAccepted"), 1);
  OpenHome();
  EXPECT_FALSE(Home()->policyPanel->activeSelf());
  PlayerPrefs::SetInt("PolicyAccepted", 2);  // only 1 counts as accepted
  OpenHome();
  EXPECT_TRUE(Home()->policyPanel->activeSelf());
}

TEST_F(HomeManagerTest, SettingsCallTheInstalledOpener) {
  OpenHome();
  int opened = 0;
  HomeManager::SetSettingsOpener([&] { ++opened; });
  ASSERT_TRUE(EventSystem::ClickByName("SettingsButton")) << "behind the policy panel, still a named button";
  // The opener is installed through a static call and captures the local `opened` by reference, so
  // it has to be removed before this function returns.
  HomeManager::SetSettingsOpener(nullptr);
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace bb::test
