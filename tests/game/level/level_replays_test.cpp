// Every stored level replay (content/Replays/Level<N>.txt, found by tools/autoplay) still clears
// its level: run headless exactly as its "# run:" line says, the level ends "cleared" with at least
// one star. A failure names the level and how far the player got, so `make replays` can be told
// apart from a broken level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/run_app.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

struct LevelReplay {
  int level = 0;
  std::string file;
  std::vector<std::string> args;  // from the "# run:" line
};
void PrintTo(const LevelReplay& r, std::ostream* os) { *os << "Level" << r.level; }

std::vector<LevelReplay> AllLevelReplays() {
  std::vector<LevelReplay> out;
  const fs::path dir = BB_CONTENT_DIR "/Replays";
  if (!fs::is_directory(dir)) return out;
  static const std::regex name(R"(Level(\d+)\.txt)");
  for (const auto& e : fs::directory_iterator(dir)) {
    std::smatch m;
    const std::string file = e.path().filename().string();
    if (!std::regex_match(file, m, name)) continue;
    LevelReplay r;
    r.level = std::stoi(m[1]);
    r.file = e.path().string();
    std::ifstream in(r.file);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("# run: ", 0) == 0) {
        std::istringstream words(line.substr(7));
        for (std::string a; words >> a;) r.args.push_back(a);
        break;
      }
    out.push_back(r);
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
  return out;
}

class LevelReplays : public ::testing::TestWithParam<LevelReplay> {};

TEST_P(LevelReplays, ClearTheirLevelWithAStar) {
  const LevelReplay& r = GetParam();
  ASSERT_FALSE(r.args.empty()) << r.file << " has no \"# run:\" line";
  ASSERT_NE(std::find(r.args.begin(), r.args.end(), std::to_string(r.level)), r.args.end())
      << r.file << " runs another level: " << testing::PrintToString(r.args);
  TempDir dir;
  std::vector<std::string> args = {"--headless", "--data", BB_CONTENT_DIR, "--prefs", dir.File("prefs.json"),
                                   "--input",    r.file,   "--print-state"};
  args.insert(args.end(), r.args.begin(), r.args.end());
  AppRun run = RunApp(args);
  ASSERT_EQ(run.status, 0) << "level " << r.level << ": " << run.err;
  const auto state = nlohmann::json::parse(run.lastLine(), nullptr, false);
  ASSERT_TRUE(state.is_object()) << "level " << r.level << ": no summary: " << run.lastLine();
  const auto player = state.value("player", nlohmann::json::object());
  std::ostringstream where;
  where << "level " << r.level << " (" << state.value("levelFile", std::string("?")) << "): the player got to x "
        << player.value("x", 0.0) << ", y " << player.value("y", 0.0) << (player.value("dead", false) ? ", dead" : "")
        << ", " << state.value("hearts", -1) << " hearts left, "
        << (state.contains("timer") && state["timer"].is_number() ? state["timer"].get<double>() : 0.0)
        << " s on the clock";
  EXPECT_EQ(state.value("result", std::string()), "cleared") << where.str() << " (`make replays` finds a new way)";
  EXPECT_GE(state.value("stars", 0), 1) << where.str();
}

INSTANTIATE_TEST_SUITE_P(Stored, LevelReplays, ::testing::ValuesIn(AllLevelReplays()),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelReplays);

}  // namespace
}  // namespace bb::test
