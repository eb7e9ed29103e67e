// The level's flow in the executable on Level 1: pause and the dialogs by script, a death in a pit
// and the respawn, the bonus passage both ways, and what `--print-state` says of them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_app.h"

namespace bb::test {
namespace {

nlohmann::json RunLevel1(TempDir& dir, const std::string& script, int frames, AppRun* out = nullptr) {
  std::ofstream(dir.File("input.txt")) << script;
  AppRun run = RunApp({"--headless", "--level", "1", "--frames", std::to_string(frames), "--input",
                       dir.File("input.txt"), "--print-state", "--data", BB_CONTENT_DIR, "--prefs",
                       dir.File("prefs.json")});
  EXPECT_EQ(run.status, 0) << run.err;
  if (out) *out = run;
  return nlohmann::json::parse(run.lastLine());
}

TEST(FlowRun, AFreshLevelReportsItsFlow) {
  TempDir dir;
  nlohmann::json s = RunLevel1(dir, "", 120);
  EXPECT_EQ(s["timer"], 299) << "counting since the first frame";
  EXPECT_EQ(s["isGameOver"], false);
  EXPECT_EQ(s["timeScale"], 1.0);
  EXPECT_EQ(s["result"], "playing");
  EXPECT_TRUE(s["panel"].is_null());
  EXPECT_EQ(s["stars"], 0);
  EXPECT_EQ(s["checkpoint"]["x"], s["player"]["x"]) << "the start marker is the first checkpoint";
  EXPECT_EQ(s["hearts"], 2);
  EXPECT_EQ(s["prefs"], (nlohmann::json{{"CurrentLevel", 1}}));
}

TEST(FlowRun, EscapePausesAndAClickOnResumeGoesOn) {
  TempDir dir;
  nlohmann::json paused = RunLevel1(dir, "150 Pause 1\n151 Pause 0\n", 200);
  EXPECT_EQ(paused["panel"], "PausePanel");
  EXPECT_EQ(paused["timeScale"], 0.0);
  const std::string script = "150 Pause 1\n151 Pause 0\n200 Click PauseResume\n";
  nlohmann::json resumed = RunLevel1(dir, script, 260);
  EXPECT_TRUE(resumed["panel"].is_null());
  EXPECT_EQ(resumed["timeScale"], 1.0);
  EXPECT_EQ(resumed["timer"], 297) << "3.5 s of play: the 50 paused frames held the timer";
}

TEST(FlowRun, AClickOnAHiddenButtonIsAWarningAndNothingElse) {
  TempDir dir;
  AppRun run;
  nlohmann::json s = RunLevel1(dir, "100 Click PauseResume\n", 120, &run);
  EXPECT_NE(run.err.find("Click PauseResume: no active, interactable button"), std::string::npos) << run.err;
  EXPECT_TRUE(s["panel"].is_null());
  EXPECT_EQ(s["timeScale"], 1.0);
}

// Straight into the first pit (over the pipe, then letting go above the pit: a pit two wide is
// crossed at a run): one heart less, and 2 s later the player is back on the start marker, the
// only checkpoint touched.
TEST(FlowRun, ADeathInAPitRespawnsAtTheCheckpoint) {
  TempDir dir;
  const std::string script = "0 Horizontal 1\n0 Run 1\n108 Jump 1\n120 Jump 0\n181 Horizontal 0\n181 Run 0\n";
  nlohmann::json dying = RunLevel1(dir, script, 340);
  EXPECT_EQ(dying["player"]["dead"], true);
  EXPECT_EQ(dying["hearts"], 1);
  nlohmann::json back = RunLevel1(dir, script, 480);
  EXPECT_EQ(back["player"]["dead"], false);
  EXPECT_EQ(back["player"]["x"], back["checkpoint"]["x"]);
  EXPECT_EQ(back["player"]["facingRight"], true);
  EXPECT_EQ(back["hearts"], 1);
}

// Two pits with 150 coins: the paid continue is offered with the focus on its first button; the
// arrow moves it to "no" and confirm declines, which ends the game and saves the coins.
TEST(FlowRun, OutOfHeartsTheContinueIsDeclinedWithTheKeys) {
  TempDir dir;
  std::ofstream(dir.File("prefs.json")) << R"({"Coin": 150, "Life": 3})";
  const std::string pits =
      "0 Horizontal 1\n0 Run 1\n108 Jump 1\n120 Jump 0\n181 Horizontal 0\n181 Run 0\n"
      "460 Horizontal 1\n460 Run 1\n568 Jump 1\n580 Jump 0\n641 Horizontal 0\n641 Run 0\n"
      "920 Horizontal 1\n920 Run 1\n1028 Jump 1\n1040 Jump 0\n1101 Horizontal 0\n1101 Run 0\n";
  nlohmann::json offer = RunLevel1(dir, pits, 1440);
  EXPECT_EQ(offer["panel"], "RetrievePanel");
  EXPECT_EQ(offer["hearts"], 0);
  EXPECT_EQ(offer["prefs"]["Life"], 2) << "the bought hearts are used up";
  std::ofstream(dir.File("prefs.json")) << R"({"Coin": 150, "Life": 3})";
  nlohmann::json over =
      RunLevel1(dir, pits + "1450 Horizontal 1\n1452 Horizontal 0\n1460 Submit 1\n1461 Submit 0\n", 1480);
  EXPECT_EQ(over["panel"], "GameOverPanel");
  EXPECT_EQ(over["result"], "gameover");
  // The run's total is saved: the 150 stored plus any coin picked up on the way.
  EXPECT_GE(over["coins"].get<int>(), 150);
  EXPECT_EQ(over["prefs"]["Coin"], over["coins"]);
}

TEST(FlowRun, ThePipePassageIntoTheBonusRoomAndBack) {
  TempDir dir;
  std::ifstream in(BB_FIXTURES_DIR "/flow/level1_bonus_trip.txt");
  const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  nlohmann::json inside = RunLevel1(dir, script, 1100);
  EXPECT_EQ(inside["player"]["x"], 192.0) << "at the arrival marker";
  EXPECT_EQ(inside["checkpoint"]["x"], 120.0) << "the checkpoint on the way was touched";
  EXPECT_EQ(inside["music"]["clip"], "Audio/bonusMusicMfx.wav");
  nlohmann::json out = RunLevel1(dir, script, 1420);
  EXPECT_EQ(out["player"]["x"], 136.0) << "at the return marker";
  EXPECT_EQ(out["player"]["grounded"], true);
  EXPECT_EQ(out["player"]["dead"], false);
  EXPECT_EQ(out["music"]["clip"], "Audio/mainMusicMfx.wav") << "the level's own track again";
  EXPECT_EQ(out["music"]["playing"], true);
}

}  // namespace
}  // namespace bb::test
