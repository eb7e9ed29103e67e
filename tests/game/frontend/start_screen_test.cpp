// The title screen hands over to the level: Return starts "CurrentLevel", level 1 on a first start.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/preferences.h"
#include "tests/support/run_app.h"

namespace bb::test {
namespace {

TEST(StartScreen, SubmitStartsLevelOneOnAFirstStart) {
  TempDir dir;
  std::ofstream(dir.File("in.txt")) << "5 Submit 1\n6 Submit 0\n";
  AppRun run = RunApp({"--headless", "--frames", "90", "--input", dir.File("in.txt"), "--print-state", "--data",
                       BB_CONTENT_DIR, "--prefs", dir.File("prefs.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  auto state = nlohmann::json::parse(run.lastLine());
  EXPECT_EQ(state["scene"], "Game");
  EXPECT_EQ(state["level"], 1);
  EXPECT_EQ(state["loadLevelDone"], true);
}

TEST(StartScreen, KeepsTheStoredLevel) {
  TempDir dir;
  ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.json")));
  PlayerPrefs::SetInt("CurrentLevel", 3);
  PlayerPrefs::Close();
  std::ofstream(dir.File("in.txt")) << "2 Submit 1\n";
  AppRun run = RunApp({"--headless", "--frames", "30", "--input", dir.File("in.txt"), "--print-state", "--data",
                       BB_CONTENT_DIR, "--prefs", dir.File("prefs.json")});
  // Level 3 has no file yet, so the headless run ends as a level that cannot be read does.
  auto state = nlohmann::json::parse(run.lastLine());
  EXPECT_EQ(state["scene"], "Game");
  EXPECT_EQ(state["level"], 3);
}

TEST(StartScreen, WaitsWithoutInput) {
  TempDir dir;
  AppRun run = RunApp({"--headless", "--frames", "30", "--print-state", "--data", BB_CONTENT_DIR, "--prefs",
                       dir.File("prefs.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.lastLine())["scene"], "Home");
}

}  // namespace
}  // namespace bb::test
