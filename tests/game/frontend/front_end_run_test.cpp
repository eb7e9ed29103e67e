// The front end and the level together, in the executable: a new player's whole round trip, the
// extras bought in the shop and lost at a game over, the settings over the home screen and over the
// pause dialog (with the key that closes them going nowhere else), and an ad over a dialog closing
// on Escape or the pause key alone. Short Level 1 stand-ins (tests/fixtures/frontend) keep the
// level part of each trip brief.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_app.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

// The game's content with `level` as Level 1: the rest of the folder is linked, not copied.
std::string ContentWithLevel1(const TempDir& dir, const std::string& level) {
  fs::path root = dir.File("content");
  fs::create_directories(root / "StreamingAssets");
  for (const fs::directory_entry& e : fs::directory_iterator(BB_CONTENT_DIR))
    if (e.path().filename() != "StreamingAssets") fs::create_directory_symlink(e.path(), root / e.path().filename());
  fs::copy_file(fs::path(BB_FIXTURES_DIR) / "frontend" / level, root / "StreamingAssets" / "Level1.tmx");
  return root.string();
}

// A run from the home screen (or `extra` flags' choice) for `frames` frames; its `--print-state`.
nlohmann::json RunGame(const TempDir& dir, const std::string& content, const std::string& script, int frames,
                   std::vector<std::string> extra = {}) {
  std::ofstream(dir.File("input.txt")) << script;
  std::vector<std::string> args{"--headless", "--seed", "1", "--frames", std::to_string(frames), "--input",
                                dir.File("input.txt"), "--print-state", "--data", content, "--prefs",
                                dir.File("prefs.json")};
  args.insert(args.end(), extra.begin(), extra.end());
  AppRun run = RunApp(args);
  EXPECT_EQ(run.status, 0) << run.err;
  return run.status == 0 ? nlohmann::json::parse(run.lastLine()) : nlohmann::json::object();
}

// Escape is both "Cancel" and "Pause".
std::string Escape(int frame) {
  const std::string on = std::to_string(frame), off = std::to_string(frame + 1);
  return on + " Cancel 1\n" + on + " Pause 1\n" + off + " Cancel 0\n" + off + " Pause 0\n";
}
std::string Tap(int frame, const std::string& button) {
  return std::to_string(frame) + " " + button + " 1\n" + std::to_string(frame + 1) + " " + button + " 0\n";
}
std::string Push(int frame, const std::string& axis, int value) {
  return std::to_string(frame) + " " + axis + " " + std::to_string(value) + "\n" + std::to_string(frame + 1) + " " +
         axis + " 0\n";
}

// ---- the round trip ---------------------------------------------------------------------------

struct RoundTrip {
  const char* name;
  std::string intoLevel;  // from a fresh start to level 1 on page 1
  std::string backHome;   // from the level-clear dialog (an interstitial over it) to the level panel
};

std::ostream& operator<<(std::ostream& os, const RoundTrip& t) { return os << t.name; }

class FrontEndRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// The walk to the gate: right from frame 60 until the clear at about frame 290.
const std::string kWalk = "60 Horizontal 1\n300 Horizontal 0\n";

TEST_P(FrontEndRoundTrip, AcceptPickLevelOneClearItAndSeeItsStarsAtHome) {
  TempDir dir;
  const std::string content = ContentWithLevel1(dir, "ShortLevel1.tmx");
  const RoundTrip& trip = GetParam();

  nlohmann::json fresh = RunGame(dir, content, "", 5);
  EXPECT_EQ(fresh["scene"], "Home");
  EXPECT_EQ(fresh["home"]["policyShown"], true);
  fs::remove(dir.File("prefs.json"));

  nlohmann::json cleared = RunGame(dir, content, trip.intoLevel + kWalk, 320);
  EXPECT_EQ(cleared["scene"], "Game");
  EXPECT_EQ(cleared["result"], "cleared");
  EXPECT_EQ(cleared["panel"], "LevelClearPanel");
  EXPECT_EQ(cleared["stars"], 3);
  fs::remove(dir.File("prefs.json"));

  nlohmann::json home = RunGame(dir, content, trip.intoLevel + kWalk + trip.backHome, 400);
  EXPECT_EQ(home["scene"], "Home");
  EXPECT_EQ(home["home"]["panel"], "LevelPanel");
  EXPECT_EQ(home["home"]["page"], 1);
  EXPECT_EQ(home["home"]["policyShown"], false);
  EXPECT_EQ(home["prefs"]["PolicyAccepted"], 1);
  EXPECT_EQ(home["prefs"]["Star1"], 3);
  EXPECT_EQ(home["prefs"]["Level"], 2);
  ASSERT_TRUE(home["levelItems"].is_array()) << home.dump();
  EXPECT_EQ(home["levelItems"][0], (nlohmann::json{{"level", 1}, {"open", true}, {"stars", 3}}));
  EXPECT_EQ(home["levelItems"][1], (nlohmann::json{{"level", 2}, {"open", true}, {"stars", 0}}));
  EXPECT_EQ(home["levelItems"][2]["open"], false);
  EXPECT_EQ(home["focus"], "LevelButton2") << "the newly opened level is where the focus waits";
  // Both clears posted to the local board, which keeps the player's best once per board.
  std::ifstream boardFile(dir.File("leaderboard.json"));
  ASSERT_TRUE(boardFile) << "the clear posts to the local leaderboard";
  nlohmann::json boards = nlohmann::json::parse(boardFile)["boards"];
  EXPECT_EQ(boards["brickbound.best"], nlohmann::json::parse(R"([{"user": "PLAYER", "score": 3}])")) << boards.dump();
  ASSERT_EQ(boards["brickbound.time.1"].size(), 1u) << boards.dump();
  const int seconds = boards["brickbound.time.1"][0]["score"];
  EXPECT_GE(seconds, 4);  // the walk to the gate takes about four seconds
  EXPECT_LE(seconds, 6);
}

INSTANTIATE_TEST_SUITE_P(
    ByInput, FrontEndRoundTrip,
    ::testing::Values(
        RoundTrip{"Clicks", "5 Click AcceptButton\n10 Click PlayButton\n15 Click LevelButton1\n",
                  "330 Click InterstitialCloseButton\n340 Click ClearHome\n370 Click PlayButton\n"},
        // The focus starts on the policy's accept, then Play, then the highest open level; on the
        // clear, Escape closes the interstitial only, and the arrows go from Next to Home.
        RoundTrip{"Keys", Tap(5, "Submit") + Tap(10, "Submit") + Tap(15, "Submit"),
                  Escape(330) + Push(340, "Horizontal", -1) + Push(345, "Horizontal", -1) + Tap(350, "Submit") +
                      Tap(370, "Submit")}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// ---- extras lost at a game over -----------------------------------------------------------------

// Three hearts and more time bought in the shop reach the level, and the game over takes both back;
// the next attempt starts with the plain timer.
TEST(FrontEndRun, ExtrasBoughtInTheShopAreLostAtAGameOver) {
  TempDir dir;
  const std::string content = ContentWithLevel1(dir, "PitLevel1.tmx");
  const std::string shop =
      "5 Click AcceptButton\n10 Click ShopButton\n15 Click Buy3LifeButton\n20 Click BuyMoreTimeButton\n"
      "25 Click ShopCloseButton\n30 Click PlayButton\n35 Click LevelButton1\n";
  auto fresh = [&] { std::ofstream(dir.File("prefs.json")) << R"({"Coin": 1000})"; };

  fresh();
  nlohmann::json bought = RunGame(dir, content, shop, 28);
  EXPECT_EQ(bought["prefs"]["Life"], 3);
  EXPECT_EQ(bought["prefs"]["MoreTime"], 1);
  fresh();
  nlohmann::json playing = RunGame(dir, content, shop, 100);
  EXPECT_EQ(playing["timer"], 399) << "the bought time";

  // Out of hearts: the continue is declined, and Escape over the game over's interstitial closes
  // the ad and leaves the dialog where it was.
  const std::string over = shop + "610 Click RetrieveClose\n" + Escape(660);
  fresh();
  nlohmann::json gameOver = RunGame(dir, content, over, 670);
  EXPECT_EQ(gameOver["result"], "gameover");
  EXPECT_EQ(gameOver["panel"], "GameOverPanel");
  EXPECT_TRUE(gameOver["ads"]["showing"].is_null());
  EXPECT_EQ(gameOver["prefs"]["Life"], 2);
  EXPECT_EQ(gameOver["prefs"]["MoreTime"], 0);

  fresh();
  nlohmann::json again =
      RunGame(dir, content, over + "700 Click GameOverHome\n720 Click PlayButton\n725 Click LevelButton1\n", 760);
  EXPECT_EQ(again["result"], "playing");
  EXPECT_EQ(again["timer"], 300);
  EXPECT_EQ(again["prefs"]["Life"], 2);
  EXPECT_EQ(again["prefs"]["MoreTime"], 0);
}

// ---- ads over the pause dialog ------------------------------------------------------------------

// From the home screen into Level 1: by frame 120 an interstitial is ready, and pausing shows it.
const std::string kIntoLevel = "5 Click AcceptButton\n10 Click PlayButton\n15 Click LevelButton1\n";

struct AdKey {
  const char* name;
  std::string close;  // at frame 130, with the interstitial over the pause dialog
};
std::ostream& operator<<(std::ostream& os, const AdKey& k) { return os << k.name; }

class FrontEndAdOverPause : public ::testing::TestWithParam<AdKey> {};

TEST_P(FrontEndAdOverPause, TheKeyClosesTheAdOnlyAndAPauseWithoutOneStillPauses) {
  TempDir dir;
  const std::string content = BB_CONTENT_DIR;
  const std::string paused = kIntoLevel + Tap(120, "Pause");
  nlohmann::json ad = RunGame(dir, content, paused, 125);
  ASSERT_EQ(ad["panel"], "PausePanel");
  ASSERT_EQ(ad["ads"]["showing"], "interstitial");

  const std::string closed = paused + GetParam().close;
  nlohmann::json after = RunGame(dir, content, closed, 135);
  EXPECT_TRUE(after["ads"]["showing"].is_null());
  EXPECT_EQ(after["panel"], "PausePanel") << "not resumed by the key that closed the ad";
  EXPECT_EQ(after["timeScale"], 0.0);
  EXPECT_EQ(after["focus"], "PauseResume");

  nlohmann::json resumed = RunGame(dir, content, closed + Tap(140, "Pause"), 145);
  EXPECT_TRUE(resumed["panel"].is_null());
  EXPECT_EQ(resumed["timeScale"], 1.0);

  // The next interstitial is still loading: the pause shows the dialog and the banner, no ad.
  nlohmann::json again = RunGame(dir, content, closed + Tap(140, "Pause") + Tap(150, "Pause"), 155);
  EXPECT_EQ(again["panel"], "PausePanel");
  EXPECT_EQ(again["timeScale"], 0.0);
  EXPECT_EQ(again["ads"]["interstitialReady"], false);
  EXPECT_TRUE(again["ads"]["showing"].is_null());
  EXPECT_EQ(again["ads"]["banner"], true);
}

INSTANTIATE_TEST_SUITE_P(ByKey, FrontEndAdOverPause,
                         ::testing::Values(AdKey{"Escape", Escape(130)}, AdKey{"PauseKey", Tap(130, "Pause")},
                                           AdKey{"Back", Tap(130, "Cancel")}),
                         [](const ::testing::TestParamInfo<AdKey>& info) { return std::string(info.param.name); });

// ---- the settings panel over the screens --------------------------------------------------------

TEST(FrontEndRun, SettingsFromTheHomeScreenCloseWithEscapeWithoutAskingToQuit) {
  TempDir dir;
  const std::string open = "5 Click AcceptButton\n10 Click SettingsButton\n";
  nlohmann::json shown = RunGame(dir, BB_CONTENT_DIR, open, 15);
  EXPECT_EQ(shown["settings"]["open"], true);
  EXPECT_EQ(shown["timeScale"], 0.0);
  nlohmann::json closed = RunGame(dir, BB_CONTENT_DIR, open + Escape(20), 25);
  EXPECT_EQ(closed["settings"]["open"], false);
  EXPECT_TRUE(closed["home"]["panel"].is_null()) << "the Escape that closed the settings asked nothing";
  EXPECT_EQ(closed["focus"], "SettingsButton");
  EXPECT_EQ(closed["timeScale"], 1.0);
  nlohmann::json asked = RunGame(dir, BB_CONTENT_DIR, open + Escape(20) + Escape(30), 35);
  EXPECT_EQ(asked["home"]["panel"], "QuitPanel") << "a second Escape is the home screen's again";
}

TEST(FrontEndRun, TheLeaderboardIsNamedWhileOpenAndEscapeGivesTheFocusBackToItsButton) {
  TempDir dir;
  const std::string open = "5 Click AcceptButton\n10 Click LeaderboardButton\n";
  nlohmann::json shown = RunGame(dir, BB_CONTENT_DIR, open, 15);
  EXPECT_EQ(shown["home"]["panel"], "LeaderboardPanel");
  nlohmann::json closed = RunGame(dir, BB_CONTENT_DIR, open + Escape(20), 30);
  EXPECT_TRUE(closed["home"]["panel"].is_null()) << "the Escape closed the board and asked nothing";
  EXPECT_EQ(closed["focus"], "LeaderboardButton");
}

// The "Settings" button (F2) is an input name like the others: a script opens the settings in the
// middle of a level, with no pause dialog under them, and play stops until they close.
TEST(FrontEndRun, TheSettingsButtonOpensTheSettingsFromALevel) {
  TempDir dir;
  nlohmann::json shown = RunGame(dir, BB_CONTENT_DIR, Tap(120, "Settings"), 125, {"--level", "1"});
  EXPECT_EQ(shown["settings"]["open"], true);
  EXPECT_EQ(shown["timeScale"], 0.0);
  EXPECT_EQ(shown["panel"], nullptr);
  nlohmann::json closed = RunGame(dir, BB_CONTENT_DIR, Tap(120, "Settings") + Escape(130), 135, {"--level", "1"});
  EXPECT_EQ(closed["settings"]["open"], false);
  EXPECT_EQ(closed["timeScale"], 1.0);
}

// Keys only: pause, the arrows to the settings button, confirm; music down one step; Escape closes
// the settings and leaves the dialog paused with the focus back on its settings button, the next
// Escape resumes. The change is found again after a restart.
TEST(FrontEndRun, SettingsFromThePauseDialogByKeysSurviveARestart) {
  TempDir dir;
  auto level = [&](const std::string& script, int frames) {
    fs::remove(dir.File("settings.json"));  // each run plays the script from the defaults
    return RunGame(dir, BB_CONTENT_DIR, script, frames, {"--level", "1"});
  };
  const std::string open = Tap(150, "Pause") + Push(155, "Horizontal", 1) + Push(160, "Horizontal", 1) +
                           Push(165, "Horizontal", 1) + Tap(170, "Submit");
  nlohmann::json shown = level(open, 175);
  EXPECT_EQ(shown["panel"], "PausePanel");
  EXPECT_EQ(shown["settings"]["open"], true);
  EXPECT_EQ(shown["settings"]["row"], 0);

  const std::string changed = open + Push(180, "Vertical", -1) + Push(185, "Horizontal", -1);
  nlohmann::json lower = level(changed, 190);
  EXPECT_EQ(lower["settings"]["row"], 1);
  EXPECT_EQ(lower["settings"]["music"], 90);

  nlohmann::json closed = level(changed + Escape(195), 200);
  EXPECT_EQ(closed["settings"]["open"], false);
  EXPECT_EQ(closed["panel"], "PausePanel") << "the Escape that closed the settings did not resume";
  EXPECT_EQ(closed["timeScale"], 0.0);
  EXPECT_EQ(closed["focus"], "PauseSettings");

  nlohmann::json resumed = level(changed + Escape(195) + Escape(205), 210);  // the last one stays
  EXPECT_TRUE(resumed["panel"].is_null());
  EXPECT_EQ(resumed["timeScale"], 1.0);

  nlohmann::json restarted = RunGame(dir, BB_CONTENT_DIR, "", 2);
  EXPECT_EQ(restarted["settings"]["music"], 90);
  std::ifstream file(dir.File("settings.json"));
  ASSERT_TRUE(file) << "beside the preferences";
  EXPECT_EQ(nlohmann::json::parse(file)["volume"]["music"], 90);
}

}  // namespace
}  // namespace bb::test
