// Every level has a replay that clears it (content/Replays/Level<N>.txt, found by tools/autoplay):
// played headless with nothing but its level, its seed and its input, it ends "cleared" with at
// least one star. A failure names the level and how far the player got.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/run_app.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

struct Replay {
  int level = 0;
  std::string file;
  std::vector<std::string> run;  // the "# run:" line's arguments
};
void PrintTo(const Replay& r, std::ostream* os) { *os << "Level" << r.level; }

// One case for every level the home screen offers, so a level without a replay fails by name
// instead of going untested.
std::vector<Replay> Replays() {
  std::vector<Replay> out;
  for (int level = 1; level <= 100; ++level) {
    Replay r{level, BB_CONTENT_DIR "/Replays/Level" + std::to_string(level) + ".txt", {}};
    std::ifstream in(r.file);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("# run: ", 0) == 0) {
        std::istringstream words(line.substr(7));
        for (std::string w; words >> w;) r.run.push_back(w);
        break;
      }
    out.push_back(r);
  }
  return out;
}

class LevelReplays : public ::testing::TestWithParam<Replay> {};

TEST_P(LevelReplays, ClearTheirLevelWithAtLeastOneStar) {
  const Replay& r = GetParam();
  ASSERT_TRUE(fs::is_regular_file(r.file)) << "level " << r.level << " has no replay: make replays";
  ASSERT_FALSE(r.run.empty()) << r.file << " has no \"# run:\" line";
  TempDir dir;
  std::vector<std::string> args = {"--headless", "--data", BB_CONTENT_DIR, "--prefs", dir.File("prefs.json"),
                                   "--input", r.file, "--print-state"};
  args.insert(args.end(), r.run.begin(), r.run.end());
  AppRun run = RunApp(args);
  ASSERT_EQ(run.status, 0) << run.err;
  auto state = nlohmann::json::parse(run.lastLine(), nullptr, false);
  ASSERT_TRUE(state.is_object()) << run.lastLine();
  const auto player = state.value("player", nlohmann::json());
  EXPECT_EQ(state.value("result", std::string()), "cleared")
      << "level " << r.level << ": the player got to x = "
      << (player.is_object() ? player.value("x", 0.0) : 0.0) << " (result " << state.value("result", std::string("?"))
      << ")";
  EXPECT_GE(state.value("stars", 0), 1) << "level " << r.level;
  EXPECT_EQ(state.value("level", 0), r.level);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelReplays, ::testing::ValuesIn(Replays()),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace bb::test
