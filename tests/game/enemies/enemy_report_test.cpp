// What `--print-state` tells about the enemies: how many are alive, the level's boss, and each
// enemy copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_app.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

// A content folder that is the shipped one but for its level files.
void ContentWithLevels(const TempDir& dir) {
  // Links each top-level entry of the shipped content except StreamingAssets, which becomes a
  // real, empty folder, so a test can write its own levels without changing the shipped ones. Call
  // it once for each TempDir: making a link that already exists throws.
  for (const auto& entry : fs::directory_iterator(BB_CONTENT_DIR))
    if (entry.path().filename() != "StreamingAssets")
      fs::create_directory_symlink(entry.path(), fs::path(dir.path()) / entry.path().filename());
  fs::create_directories(fs::path(dir.path()) / "StreamingAssets");
}

// A 20 x 6 level: ground along the bottom row, the start marker at x = 2, and `gid` at (x, 4).
std::string Level(int gid, int x) {
  std::ostringstream csv;
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 20; ++col) {
      int cell = 0;
      // The last match wins: on row 4 the gid is written after the start marker, so x = 2 would
      // replace the marker and leave the level without a start.
      if (row == 5) cell = 2;
      if (row == 4 && col == 2) cell = 51;
      if (row == 4 && col == x) cell = gid;
      // A comma follows each cell but the very last, also at the end of a row: 120 cells, 119
      // commas.
      csv << cell << (row == 5 && col == 19 ? "" : ",");
    }
    csv << "\n";
  }
  std::string empty;
  for (int i = 0; i < 120; ++i) empty += i ? ",0" : "0";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"20\" height=\"6\" "
         "tilewidth=\"16\" tileheight=\"16\" infinite=\"0\">\n"
         " <tileset firstgid=\"1\" source=\"../Tilesets/World1.tsx\"/>\n"
         " <layer id=\"1\" name=\"Tile Layer 1\" width=\"20\" height=\"6\">\n  <data encoding=\"csv\">\n" +
         csv.str() +
         "</data>\n </layer>\n <layer id=\"2\" name=\"Tile Layer 2\" width=\"20\" height=\"6\">\n  <data "
         "encoding=\"csv\">\n" +
         empty + "\n</data>\n </layer>\n</map>\n";
}

// Runs the app on the temporary content and reads the state from the last line of its output.
// Preferences go to a file in the same folder, so a run starts without those of another test. If
// the line is not JSON, parse throws and the test fails.
nlohmann::json RunLevel(const TempDir& dir, int level, int frames) {
  AppRun run = RunApp({"--headless", "--level", std::to_string(level), "--frames", std::to_string(frames),
                       "--print-state", "--data", dir.path(), "--prefs", dir.File("prefs.json")});
  EXPECT_EQ(run.status, 0) << run.err;
  return nlohmann::json::parse(run.lastLine());
}

TEST(EnemyReport, ABossLevelReportsItsBossAndCountsItAmongTheEnemies) {
  TempDir dir;
  ContentWithLevels(dir);
  // Level 20 reads Level20.tmx and has the flying boss, which glides at the player.
  std::ofstream(dir.File("StreamingAssets/Level20.tmx")) << Level(57, 14);
  nlohmann::json state = RunLevel(dir, 20, 30);
  // Indexing a mutable json object with an absent key yields null, so a missing boss stops the
  // test here with the whole state printed.
  ASSERT_TRUE(state["boss"].is_object()) << state.dump();
  EXPECT_EQ(state["boss"]["alive"], true);
  EXPECT_EQ(state["boss"]["health"], 40);
  EXPECT_EQ(state["enemies"], 1);
}

TEST(EnemyReport, ALevelWithoutABossReportsNullAndItsLivingEnemies) {
  TempDir dir;
  ContentWithLevels(dir);
  // The temporary stream closes at the end of this statement, so the file is complete before
  // RunLevel starts the app.
  std::ofstream(dir.File("StreamingAssets/Level2.tmx")) << Level(58, 12);  // a walker
  nlohmann::json state = RunLevel(dir, 2, 30);
  EXPECT_TRUE(state["boss"].is_null()) << state.dump();
  EXPECT_EQ(state["enemies"], 1);
}

TEST(EnemyReport, TheEnemyListGivesEachCopyItsKindPlaceAndWhetherItIsInPlay) {
  TempDir dir;
  ContentWithLevels(dir);
  std::ofstream(dir.File("StreamingAssets/Level2.tmx")) << Level(58, 12);  // a walker
  nlohmann::json state = RunLevel(dir, 2, 30);
  ASSERT_TRUE(state["enemyList"].is_array()) << state.dump();
  ASSERT_EQ(state["enemyList"].size(), 1u);
  const nlohmann::json& walker = state["enemyList"][0];
  EXPECT_EQ(walker["kind"], "EnemyWalker");
  EXPECT_NEAR(walker["x"].get<float>(), 12, 1);
  EXPECT_GT(walker["y"].get<float>(), -1) << "standing on the ground row";
  EXPECT_EQ(walker["alive"], true);
}

TEST(EnemyReport, AWalkerOffTheLeftEdgeOfTheMapFallsOutOfPlayAndIsNoLongerCounted) {
  TempDir dir;
  ContentWithLevels(dir);
  std::ofstream(dir.File("StreamingAssets/Level2.tmx")) << Level(58, 1);  // one step from the edge
  nlohmann::json state = RunLevel(dir, 2, 900);
  ASSERT_EQ(state["enemyList"].size(), 1u) << state.dump();
  const nlohmann::json& walker = state["enemyList"][0];
  // Fatal and checked first: it shows that the walker went over the edge, so the lost life below
  // is not that of a walker still on the map.
  ASSERT_LT(walker["x"].get<float>(), -0.5f) << "walked off the map: " << walker.dump();
  EXPECT_EQ(walker["alive"], false) << walker.dump();
  EXPECT_EQ(state["enemies"], 0);
}

}  // namespace
}  // namespace bb::test
