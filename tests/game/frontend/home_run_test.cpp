// The home screen as a player meets it, through the executable: scripted keys and clicks, the
// preferences file across restarts, and the `home` key of --print-state.
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/preferences.h"
#include "tests/support/run_app.h"

namespace bb::test {
namespace {

// Runs the executable headless on a script of frame, button and value lines, then checks the JSON
// line it prints last, its two output streams and its preferences file. The runs within a test
// share the one prefs.json in `dir`, so a second Run acts as a restart. Store seeds that file
// before a run and Stored reads it afterwards, each opening and closing it in the test process.
class HomeRunTest : public ::testing::Test {
 protected:
  nlohmann::json Run(const std::string& script, int frames = 60) {
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the app opens it.
    std::ofstream(dir.File("in.txt")) << script;
    AppRun run = RunApp({"--headless", "--frames", std::to_string(frames), "--input", dir.File("in.txt"),
                         "--print-state", "--data", BB_CONTENT_DIR, "--prefs", dir.File("prefs.json")});
    EXPECT_EQ(run.status, 0) << run.err;
    last = run;
    return nlohmann::json::parse(run.lastLine(), nullptr, false);
  }
  void Store(std::initializer_list<std::pair<const char*, int>> keys) {
    ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.json")));
    for (auto& [k, v] : keys) PlayerPrefs::SetInt(k, v);
    PlayerPrefs::Close();
  }
  int Stored(const char* key) {
    PlayerPrefs::Open(dir.File("prefs.json"));
    int v = PlayerPrefs::GetInt(key);
    PlayerPrefs::Close();
    return v;
  }
  TempDir dir;
  AppRun last;
};

// Each press is released one frame later, so the next Submit counts as a new press and not as one
// held down.
TEST_F(HomeRunTest, AFirstStartReachesLevelOneWithReturnAlone) {
  // Accept the policy, open the level panel, choose the level the focus is on.
  auto state = Run("5 Submit 1\n6 Submit 0\n10 Submit 1\n11 Submit 0\n15 Submit 1\n16 Submit 0\n", 90);
  EXPECT_EQ(state["scene"], "Game");
  EXPECT_EQ(state["level"], 1);
  EXPECT_EQ(state["loadLevelDone"], true);
  EXPECT_EQ(state["ads"]["banner"], false) << "no banner while a level plays";
  EXPECT_EQ(Stored("PolicyAccepted"), 1);
  EXPECT_EQ(Stored("Level"), 1);
}

TEST_F(HomeRunTest, ThePolicyShowsOnEveryStartUntilAccepted) {
  // The order of the four runs matters: two without an answer, one that accepts, and one that only
  // reads back what was stored.
  auto first = Run("", 10);
  EXPECT_EQ(first["home"]["policyShown"], true);
  EXPECT_EQ(first["home"]["panel"], nullptr);
  EXPECT_EQ(first["home"]["page"], 1);
  EXPECT_EQ(first["home"]["banner"], true);
  EXPECT_EQ(Run("", 10)["home"]["policyShown"], true) << "after a restart";
  EXPECT_EQ(Run("3 Click AcceptButton\n", 10)["home"]["policyShown"], false);
  EXPECT_EQ(Run("", 10)["home"]["policyShown"], false) << "accepted once is accepted for good";
}

TEST_F(HomeRunTest, ALockedLevelIgnoresItsTapAndAnOpenOneStarts) {
  Store({{"PolicyAccepted", 1}, {"Level", 23}});
  auto state = Run("2 Click PlayButton\n4 Click NextPageButton\n6 Click LevelButton4\n", 20);
  EXPECT_EQ(state["scene"], "Home");
  EXPECT_EQ(state["home"]["panel"], "LevelPanel");
  EXPECT_EQ(state["home"]["page"], 2);
  // An unset key reads as 0, so this shows that the tap on the locked level stored no choice.
  EXPECT_EQ(Stored("CurrentLevel"), 0);
  state = Run("2 Click PlayButton\n4 Click LevelButton1\n", 20);
  EXPECT_EQ(state["scene"], "Game");
  EXPECT_EQ(state["home"], nullptr);
  EXPECT_EQ(Stored("CurrentLevel"), 1);
}

TEST_F(HomeRunTest, EscapeAsksAndTheArrowsAndReturnAnswer) {
  Store({{"PolicyAccepted", 1}});
  auto stay = Run("3 Cancel 1\n4 Cancel 0\n8 Submit 1\n9 Submit 0\n", 30);
  EXPECT_EQ(stay["frames"], 30) << "the focus starts on the answer that stays";
  EXPECT_EQ(stay["home"]["panel"], nullptr);
  // The script ends at frame 13 of 60, so a lower frame count shows that the quit answer stopped
  // the run early.
  auto quit = Run("3 Cancel 1\n4 Cancel 0\n8 Horizontal -1\n9 Horizontal 0\n12 Submit 1\n13 Submit 0\n", 60);
  EXPECT_LT(quit["frames"].get<int>(), 60) << "QUIT ends the run";
}

TEST_F(HomeRunTest, AWatchedVideoPaysTwentyFiveCoins) {
  Store({{"PolicyAccepted", 1}, {"Coin", 10}});
  // The first video is ready within three seconds of the start; it plays for five.
  auto state = Run("2 Click VideoButton\n200 Click WatchButton\n560 Click RewardedCloseButton\n", 600);
  EXPECT_EQ(state["ads"]["showing"], nullptr);
  EXPECT_NE(last.err.find("Closed rewarded from: LocalAds -> Completed True"), std::string::npos) << last.err;
  // Reading the last line alone would hide stray output printed before the state, so the newlines
  // are counted as well.
  EXPECT_EQ(std::count(last.out.begin(), last.out.end(), '\n'), 1) << "stdout is the state line alone: " << last.out;
  EXPECT_EQ(Stored("Coin"), 35);
}

TEST_F(HomeRunTest, LinksAreLoggedNotOpenedInAHeadlessRun) {
  Store({{"PolicyAccepted", 1}});
  Run("2 Click MoreButton\n3 Click FeedbackButton\n", 10);
  // The links are looked for in stderr, since stdout carries the state line.
  EXPECT_NE(last.err.find("open link (headless, not started): https://store.brickbound.example/developer?id=Brickbound%20Makers"),
            std::string::npos)
      << last.err;
  EXPECT_NE(last.err.find("mailto:feedback@brickbound.example"), std::string::npos);
}

TEST_F(HomeRunTest, TheLocalUserSignsInAtStart) {
  Store({{"PolicyAccepted", 1}});
  auto state = Run("2 Click LeaderboardButton\n", 10);
  EXPECT_NE(last.err.find("success"), std::string::npos) << "the local user signs in at start";
  EXPECT_EQ(state["scene"], "Home");
}

}  // namespace
}  // namespace bb::test
