// The executable with a level: `--level N` builds it headless, `--print-state` reports it,
// `--list-objects` lists what was placed, and a level that cannot be read ends with a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/run_app.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const std::string& f) {
  std::ifstream in(f);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(HeadlessLevel, LevelOneBuildsAndReports) {
  TempDir dir;
  AppRun run = RunApp({"--headless", "--level", "1", "--frames", "120", "--print-state", "--data", BB_CONTENT_DIR,
                       "--prefs", dir.File("prefs.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  auto state = nlohmann::json::parse(run.lastLine());
  EXPECT_EQ(state["scene"], "Game");
  EXPECT_EQ(state["level"], 1);
  EXPECT_EQ(state["levelFile"], "Level1.tmx");
  EXPECT_EQ(state["world"], 1);
  EXPECT_EQ(state["loadLevelDone"], true);
  EXPECT_GT(state["objectCount"].get<int>(), 300);
  EXPECT_FLOAT_EQ(state["camera"]["y"].get<float>(), 4.125f);
  EXPECT_EQ(state["backdrop"], "Sprites/Backgrounds/jungle");
  EXPECT_EQ(state["coins"], 0);
  EXPECT_EQ(state["hearts"], 2);
}

TEST(HeadlessLevel, RunsAreAlike) {
  // The file is waited for in a fixed frame, so two runs build at the same moment.
  TempDir dir;
  std::vector<std::string> args{"--headless", "--level", "1", "--frames", "2", "--print-state",
                                "--data", BB_CONTENT_DIR, "--prefs", dir.File("prefs.json")};
  AppRun a = RunApp(args), b = RunApp(args);
  // Everything but the process's resident memory, which depends on the machine.
  nlohmann::json sa = nlohmann::json::parse(a.lastLine()), sb = nlohmann::json::parse(b.lastLine());
  sa.erase("rssKb");
  sb.erase("rssKb");
  EXPECT_EQ(sa, sb);
  EXPECT_EQ(sa["loadLevelDone"], true);
}

TEST(HeadlessLevel, ListObjectsPrintsEveryCopyInCreationOrder) {
  TempDir dir;
  AppRun run = RunApp({"--headless", "--level", "1", "--frames", "5", "--list-objects", "--print-state", "--data",
                       BB_CONTENT_DIR, "--prefs", dir.File("prefs.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  std::stringstream out(run.out);
  std::string line;
  int lines = 0;
  std::string firstLine;
  while (std::getline(out, line)) {
    if (line.empty() || line[0] == '{') continue;
    if (!lines) firstLine = line;
    ++lines;
    std::stringstream fields(line);
    std::string gid, x, y, name, path;
    ASSERT_TRUE(std::getline(fields, gid, '\t') && std::getline(fields, x, '\t') && std::getline(fields, y, '\t') &&
                std::getline(fields, name, '\t') && std::getline(fields, path))
        << line;
    int g = std::stoi(gid);
    EXPECT_TRUE(g >= 1 && g <= 72) << line;
    // Level 1's bonus-area markers are filler entries.
    EXPECT_EQ(path, g <= 68 ? "World1/Map1_" + std::to_string(g - 1) : "emptyTile") << line;
    EXPECT_FALSE(name.empty());
  }
  auto state = nlohmann::json::parse(run.lastLine());
  EXPECT_EQ(lines, state["objectCount"].get<int>());
  // Layer 1's top row comes first; cells keep their copies' names.
  EXPECT_NE(firstLine.find("(Clone)\tWorld1/Map1_"), std::string::npos) << firstLine;
}

TEST(HeadlessLevel, UnreadableLevelFailsWithoutTouchingThePreferences) {
  TempDir dir;
  std::string prefs = dir.File("prefs.json");
  std::ofstream(prefs) << "{\"Coin\": 12, \"CurrentLevel\": 7, \"Life\": 3}";
  // The shipped content but for its level files: levels 1 to 100 all name a missing file.
  const std::string content = dir.File("content");
  fs::create_directories(fs::path(content) / "StreamingAssets");
  for (const auto& entry : fs::directory_iterator(BB_CONTENT_DIR))
    if (entry.path().filename() != "StreamingAssets")
      fs::create_directory_symlink(entry.path(), fs::path(content) / entry.path().filename());
  for (const char* level : {"1", "56", "100"}) {
    SCOPED_TRACE(level);
    AppRun run = RunApp({"--headless", "--level", level, "--frames", "300", "--print-state", "--data", content,
                         "--prefs", prefs});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot be read"), std::string::npos) << run.err;
    auto state = nlohmann::json::parse(run.lastLine());
    EXPECT_EQ(state["loadLevelDone"], false);
    EXPECT_LT(state["frames"].get<int>(), 300);  // it stops at once rather than waiting
  }
  // "--level" wrote "CurrentLevel" each time; nothing else changed.
  auto after = nlohmann::json::parse(Slurp(prefs));
  EXPECT_EQ(after["Coin"], 12);
  EXPECT_EQ(after["Life"], 3);
  EXPECT_EQ(after.size(), 3u);
}

}  // namespace
}  // namespace bb::test
