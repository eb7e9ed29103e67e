// The blocks in the executable: on Level 1 the player walks to the first bonus block, jumps into it
// from below and the coin it releases shows in the run's coins.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/run_app.h"

namespace bb::test {
namespace {

TEST(LevelOneBlocks, AJumpIntoTheFirstBonusBlockCountsItsCoin) {
  TempDir dir;
  // From the start marker (x 3) to under the first bonus block (x 10), then one jump.
  std::ofstream(dir.File("bump.txt")) << "0 Horizontal 1\n70 Horizontal 0\n80 Jump 1\n95 Jump 0\n";
  auto coinsAfter = [&](int frames, const std::string& script) {
    AppRun run = RunApp({"--headless", "--level", "1", "--frames", std::to_string(frames), "--input", script,
                         "--print-state", "--data", BB_CONTENT_DIR, "--prefs", dir.File("prefs.json")});
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.lastLine());
  };
  nlohmann::json before = coinsAfter(75, dir.File("bump.txt"));
  EXPECT_EQ(before["coins"], 0);
  EXPECT_NEAR(before["player"]["x"].get<float>(), 10, 0.5f);
  nlohmann::json after = coinsAfter(180, dir.File("bump.txt"));
  EXPECT_EQ(after["coins"], 1);
  EXPECT_EQ(after["player"]["grounded"], true);
}

}  // namespace
}  // namespace bb::test
