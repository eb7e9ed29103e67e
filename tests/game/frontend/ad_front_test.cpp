// The ad front and the social wrapper over the local stand-ins: what they show, when, and what
// they log.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/local_ad_layer.h"
#include "engine/platform/local_social_service.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "game/frontend/ad_mananger.h"
#include "game/frontend/game_center.h"
#include "game/frontend/store_links.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

// Puts a local ad layer and social service in place as the current ones, so the components reach
// them through the static accessors while the tests inspect the same objects directly. Ad time is
// a plain number that a test moves forward, so nothing really waits.
class AdFrontTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    PlayerPrefs::DeleteAll();
    Log::SetQuiet(true);
    // The layer asks for the time through this function, so assigning to clock is enough to move
    // it on.
    ads.SetClock([this] { return clock; });
    AdLayer::SetCurrent(&ads);
    SocialService::SetCurrent(&social);
  }
  void TearDown() override {
    // The components go first, while the layer and the service are still current, and the static
    // pointers are cleared before the members they point to are destroyed.
    RuntimeTest::TearDown();
    AdLayer::SetCurrent(nullptr);
    SocialService::SetCurrent(nullptr);
    Log::SetQuiet(false);
    PlayerPrefs::DeleteAll();
  }
  static AdMananger* MakeFront() {
    AdMananger* front = GameObject::Create("AdMananger")->AddComponent<AdMananger>();
    Frames(1);  // Start: the layer comes up and the banner is asked for
    return front;
  }
  double clock = 0;
  // With this 5, ads requested at time 0 are ready once the clock reads 5, which is the value the
  // tests set.
  LocalAdLayer ads{5};
  LocalSocialService social;
};

TEST_F(AdFrontTest, StartBringsUpTheLayerAndTheBanner) {
  AdMananger* front = MakeFront();
  EXPECT_EQ(AdMananger::Instance(), front);
  EXPECT_TRUE(ads.initialized());
  EXPECT_TRUE(ads.bannerShowing());
  // Hiding and showing are each called twice, because a repeated request must leave the banner in
  // the same state as a single one.
  front->Hide_Banner_Ad();
  front->Hide_Banner_Ad();
  EXPECT_FALSE(ads.bannerShowing());
  front->Show_Banner_Ad();
  front->Show_Banner_Ad();
  EXPECT_TRUE(ads.bannerShowing());
}

TEST_F(AdFrontTest, InterstitialsAndVideosShowOnlyWhenReadyAndLogTheirClose) {
  AdMananger* front = MakeFront();
  front->Show_InterstitialAD();
  front->Show_Rewarded_AD(true);
  EXPECT_FALSE(ads.presenting()) << "nothing has loaded yet: the requests do nothing";
  clock = 5;
  ASSERT_TRUE(front->IsInterstitialReady());
  Log::BeginCapture();
  front->Show_InterstitialAD();
  EXPECT_EQ(ads.showing(), LocalAdLayer::Showing::Interstitial);
  ads.Close();
  EXPECT_TRUE(Log::Captured("Interstitial closed from: LocalAds -> Resume Game "));
  ASSERT_TRUE(front->IsRewardedReady());
  front->Show_Rewarded_AD(false);
  // One second is too short for the video to count as watched, so closing it now is logged as not
  // completed.
  clock += 1;
  ads.Close();
  EXPECT_TRUE(Log::Captured("Closed rewarded from: LocalAds -> Completed False"));
  Log::EndCapture();
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 0) << "the in-level front pays nothing itself";
}

TEST_F(AdFrontTest, TheLastFrontWokenIsTheInstanceAndTheOlderOneGoes) {
  AdMananger* first = MakeFront();
  GameObject* firstObject = first->gameObject;
  // The second front destroys the first one's object, so a raw pointer would dangle; the weak
  // handle turns false instead and can still be tested.
  Weak<GameObject> older = firstObject;
  AdMananger* second = MakeFront();
  EXPECT_EQ(AdMananger::Instance(), second);
  EXPECT_FALSE(older) << "returning home must not pile up fronts";
}

TEST_F(AdFrontTest, ACloseAfterTheFrontIsGoneIsHarmless) {
  AdMananger* front = MakeFront();
  clock = 5;
  front->Show_InterstitialAD();
  // The interstitial is still up when its front goes, so the close that follows has no front left
  // to report to.
  DestroyImmediate(front->gameObject);
  ads.Close();
  EXPECT_FALSE(ads.presenting());
}

TEST_F(AdFrontTest, GameCenterSignsInOnceAndLogsItsResults) {
  // Capture starts before the wrapper exists, because the sign-in happens in its first frame and
  // its log line would otherwise be missed.
  Log::BeginCapture();
  GameCenter* gc = GameObject::Create("GameCenter")->AddComponent<GameCenter>();
  Frames(1);
  EXPECT_TRUE(gc->Authenticated);
  EXPECT_TRUE(Log::Captured("success"));
  // The rule is the reverse of the ad front's: here the first wrapper stays and the newcomer goes,
  // so gc remains valid for the rest of the test.
  GameObject::Create("GameCenter2")->AddComponent<GameCenter>();
  Frames(1);
  EXPECT_EQ(GameCenter::Instance(), gc) << "a second wrapper removes itself";
  gc->PostScoreOnLeaderBoard(1200);
  EXPECT_TRUE(Log::Captured("Successfully uploaded"));
  EXPECT_EQ(social.Entries(gc->boardID).at(0).score, 1200);
  gc->UnlockAchievement();
  EXPECT_TRUE(Log::Captured("Unlock success"));
  EXPECT_EQ(social.Progress(gc->achievement), 100);
  gc->ShowLeaderBoard();
  EXPECT_TRUE(social.leaderboardShowing());
  social.Reset();  // signed out: reports fail
  gc->UnlockAchievement();
  EXPECT_TRUE(Log::Captured("Unlock Fail"));
  Log::EndCapture();
}

TEST(StoreLinks, IdsAreEncodedAndBadAddressesOpenNothing) {
  StoreLinks links;
  links.appId = "org.brickbound.game";
  links.publisherId = "Brick & Co?";
  links.storeAppDetails = "https://store.example/details";
  links.storeDeveloperPage = "https://store.example/dev?lang=en";
  links.feedbackAddress = "feedback@example.org";
  // This page has no query, so the id starts one with a question mark. The developer page already
  // has lang=en, so its id is joined with an ampersand, and the space, ampersand and question mark
  // inside the publisher id are percent-encoded to keep them part of the value.
  EXPECT_EQ(links.RateLink(), "https://store.example/details?id=org.brickbound.game");
  EXPECT_EQ(links.MoreGamesLink(), "https://store.example/dev?lang=en&id=Brick%20%26%20Co%3F");
  EXPECT_EQ(links.StorePageLink(), "") << "no page configured";
  EXPECT_EQ(links.FeedbackLink(), "mailto:feedback@example.org");
  // Everything after the question mark would be read as mail headers, so the whole address is
  // refused and not cut short.
  links.feedbackAddress = "a@example.org?bcc=everyone@example.org";
  EXPECT_EQ(links.FeedbackLink(), "") << "an address cannot smuggle in headers";
}

TEST(StoreLinks, AMailAddressAsAPageGetsNoAppId) {
  StoreLinks links;
  links.appId = "io.example.game";
  links.storeDeveloperPage = "mailto:games@example.org";
  // The scheme is recognised in capitals too, and the address is returned as written. Only the web
  // page set further down gets the app id appended.
  links.storeWebDetails = "MAILTO:store@example.org";
  EXPECT_EQ(links.MoreGamesLink(), "mailto:games@example.org");
  EXPECT_EQ(links.StorePageLink(), "MAILTO:store@example.org");
  links.storeWebDetails = "https://store.example.org/app";
  EXPECT_EQ(links.StorePageLink(), "https://store.example.org/app?id=io.example.game");
}

// The links file goes through the game's one JSON reader, with its limits and its messages.
TEST(StoreLinks, AHostileFileIsRefusedWithTheLineOfTheSharedReader) {
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  // A hundred thousand open brackets could exhaust the stack of a recursive parser, and 1e400 is
  // beyond the largest double, about 1.8e308. The NUL case passes its length explicitly, because a
  // string built from the bare literal would end at the first NUL and lose the garbage after it.
  const Case cases[] = {
      {"DeepNesting", "{\"appId\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
       "nested deeper than 128 levels at line 1"},
      {"HugeNumber", R"({"appId": 1e400})", "holds a number too large to read"},
      {"NulThenGarbage", std::string("{\"appId\": \"a\"}\0{", 17), "holds a NUL byte"},
      {"NotAnObject", "[1]", "expected a JSON object, found array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A writable array, since mkdtemp replaces the X characters in place with the name it picked.
    char folder[] = "/tmp/bb-links-XXXXXX";
    ASSERT_TRUE(::mkdtemp(folder));
    const std::string file = std::string(folder) + "/Links.json";
    {
      // The enclosing block closes the stream, so the text is fully written before Read opens the
      // file. Binary mode keeps the bytes as given.
      std::ofstream out(file, std::ios::binary);
      out << c.text;
    }
    Log::SetQuiet(true);
    Log::BeginCapture();
    StoreLinks links = StoreLinks::Read(file);
    std::vector<std::string> lines = Log::EndCapture();
    Log::SetQuiet(false);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(links.appId, "");
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // line opens with the file's path.
    EXPECT_EQ(lines[0].rfind(file + ": ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
  }
}

TEST(StoreLinks, AMissingOrBadFileIsALogLineNamingIt) {
  Log::SetQuiet(true);
  Log::BeginCapture();
  // A missing file still gives a usable object: its links are empty, so the buttons have nothing
  // to open, and the log says why.
  StoreLinks none = StoreLinks::Read(BB_FIXTURES_DIR "/no-such-links.json");
  EXPECT_TRUE(Log::Captured("no-such-links.json: no such file; the rate, more-games and feedback buttons open nothing"));
  Log::EndCapture();
  Log::SetQuiet(false);
  EXPECT_EQ(none.RateLink(), "");
  // The file shipped with the game must give both a rate link and a feedback link, so an entry
  // left out or refused there fails the test.
  StoreLinks shipped = StoreLinks::Read(BB_CONTENT_DIR "/Links.json");
  EXPECT_FALSE(shipped.RateLink().empty());
  EXPECT_FALSE(shipped.FeedbackLink().empty());
}

}  // namespace
}  // namespace bb::test
