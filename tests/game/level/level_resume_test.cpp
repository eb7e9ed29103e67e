// A level that cannot be read never stays the level Play resumes.
#include "game/level/level_resume.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "tests/support/run_app.h"

namespace bb::test {
namespace {

// The fixture content holds Level1-4, Level10, Level80 and Level81.
class LevelResumeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::DeleteAll();
    LevelResume::Reset();
    Application::SetDataPath(BB_FIXTURES_DIR "/levels");
    Log::BeginCapture();
  }
  void TearDown() override {
    Log::EndCapture();
    LevelResume::Reset();
    Application::SetDataPath("");
    PlayerPrefs::DeleteAll();
  }
};

TEST_F(LevelResumeTest, AChosenLevelThatCannotBeReadHandsBackTheStoredOne) {
  PlayerPrefs::SetInt("CurrentLevel", 2);
  LevelResume::Choose(7);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 7);
  LevelResume::Unreadable(7);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 2);
}

TEST_F(LevelResumeTest, OtherwiseTheHighestLowerLevelThatIsThere) {
  struct Case {
    int stored, expected;
  };
  // 7 has no file: 4 is the highest below it that has one; 5 falls back the same way; below
  // every file lies level 1.
  for (Case c : {Case{7, 4}, Case{5, 4}, Case{12, 10}, Case{1, 1}}) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::SetInt("CurrentLevel", c.stored);
    LevelResume::Unreadable(c.stored);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), c.expected);
  }
}

TEST_F(LevelResumeTest, ALevelNoLongerStoredIsLeftAlone) {
  PlayerPrefs::SetInt("CurrentLevel", 3);
  LevelResume::Unreadable(9);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 3);
}

TEST(LevelResumeRun, ALevelOutsideTheHundredIsACommandLineErrorAndNothingIsStored) {
  // 101 to 105 would play files 51 to 55 and store a level that does not exist; 150 stored 0.
  for (const char* level : {"0", "101", "105", "106", "150", "-3"}) {
    SCOPED_TRACE(level);
    TempDir dir;
    std::ofstream(dir.File("prefs.json")) << R"({"CurrentLevel": 1})";
    AppRun run = RunApp({"--headless", "--frames", "30", "--level", level, "--data", BB_CONTENT_DIR, "--prefs",
                         dir.File("prefs.json")});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("--level needs a level from 1 to 100"), std::string::npos) << run.err;
    std::ifstream in(dir.File("prefs.json"));
    nlohmann::json prefs = nlohmann::json::parse(in);
    EXPECT_EQ(prefs["CurrentLevel"], 1);
  }
}

}  // namespace
}  // namespace bb::test
