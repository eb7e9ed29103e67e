// The player in the executable: placed on Level 1's start marker, reported by `--print-state`, and
// a scripted run through Level 1 to its flag.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_app.h"

namespace bb::test {
namespace {

// Runs the real executable headless and judges it by its output: the last line is JSON holding the
// player's final state, and the object listing before it gives the positions of placed markers.
// PlacedX reads the expected position from that listing, so the tests follow the level if its
// markers move. Preferences go to a temporary directory, so runs share no saved state.
nlohmann::json Player(const AppRun& run) { return nlohmann::json::parse(run.lastLine())["player"]; }

// The x of the first placed copy of `gid` in a `--list-objects` listing.
float PlacedX(const std::string& listing, int gid) {
  std::stringstream in(listing);
  std::string line;
  while (std::getline(in, line)) {
    // Blank lines and JSON lines share the output with the listing and are passed over.
    if (line.empty() || line[0] == '{') continue;
    std::stringstream fields(line);
    int g = 0;
    float x = 0;
    // If the first field is not a number, extraction leaves g at 0, which matches none of the ids
    // asked for here.
    fields >> g >> x;
    if (g == gid) return x;
  }
  return -1;
}

TEST(PlayerRun, ThePlayerStartsOnTheStartMarkerAndIsReported) {
  TempDir dir;
  AppRun run = RunApp({"--headless", "--level", "1", "--frames", "30", "--list-objects", "--print-state", "--data",
                       BB_CONTENT_DIR, "--prefs", dir.File("prefs.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  nlohmann::json p = Player(run);
  ASSERT_TRUE(p.is_object()) << run.lastLine();
  // No input is given, so after 30 frames x must still be exactly that of the start marker, entry
  // 51.
  EXPECT_FLOAT_EQ(p["x"].get<float>(), PlacedX(run.out, 51));
  EXPECT_FLOAT_EQ(p["y"].get<float>(), 1);
  EXPECT_EQ(p["grounded"], true);
  EXPECT_EQ(p["facingRight"], true);
  EXPECT_EQ(p["jumpsLeft"], 1);
  EXPECT_EQ(p["running"], false);
  EXPECT_EQ(p["crouching"], false);
  EXPECT_EQ(p["wallClinging"], false);
  EXPECT_EQ(p["form"], "NORMAL");
  EXPECT_EQ(p["dead"], false);
  EXPECT_EQ(p["health"], 100);
  EXPECT_FLOAT_EQ(p["vx"].get<float>(), 0);
  EXPECT_FLOAT_EQ(p["vy"].get<float>(), 0);
}

TEST(PlayerRun, AScriptedRunThroughLevelOneReachesTheFlag) {
  TempDir dir;
  // The fixture path is joined by literal concatenation, so BB_FIXTURES_DIR has to be a string
  // literal.
  AppRun run = RunApp({"--headless", "--level", "1", "--frames", "1500", "--input",
                       BB_FIXTURES_DIR "/player/level1_to_flag.txt", "--list-objects", "--print-state", "--data",
                       BB_CONTENT_DIR, "--prefs", dir.File("prefs.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  const float flag = PlacedX(run.out, 53);
  // Also catches a missing flag: PlacedX would return -1, and any x from -3 up would then pass the
  // check below.
  ASSERT_GT(flag, 100);
  nlohmann::json p = Player(run);
  EXPECT_EQ(p["dead"], false);
  // Coming within two units of the flag counts as reaching it.
  EXPECT_GE(p["x"].get<float>(), flag - 2) << run.lastLine();
  EXPECT_GE(p["y"].get<float>(), 0.9f) << "on the ground, not in a pit";
}

}  // namespace
}  // namespace bb::test
