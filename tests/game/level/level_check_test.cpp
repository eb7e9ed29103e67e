// The level rules: every shipped file keeps them, and each rule catches its own fault in a small
// map (6 wide and mostly 4 high; the bottom row is y = -1).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/level_check.h"
#include "game/level/level_numbers.h"

namespace bb::test {
namespace {

std::string Map(const std::string& rows, const std::string& objects = "") {
  const std::string h = std::to_string(std::count(rows.begin(), rows.end(), '\n'));
  return "<?xml version=\"1.0\"?>\n<map width=\"6\" height=\"" + h + "\">\n"
         " <layer name=\"Tile Layer 1\" width=\"6\" height=\"" + h + "\">\n  <data encoding=\"csv\">\n" +
         rows + "</data>\n </layer>\n <objectgroup>\n" + objects + " </objectgroup>\n</map>\n";
}

// Passage markers (55 in, 56 out) stand on pipes (30, 31) in maps 6 high (top row y = 4), where
// a descent from the top of a three-high pipe ends inside the level.
std::string Tall(const std::string& top, const std::string& markers, const std::string& pipeTops) {
  return Map(top + ",\n" + markers + ",\n" + pipeTops + ",\n0,0,31,31,31,0,\n0,51,31,31,31,54,\n2,2,2,2,2,2\n");
}

// Start (51) above ground (2), the gate (54) at the right.
const std::string kGood = "0,0,0,0,0,0,\n0,0,0,0,0,0,\n0,51,0,0,0,54,\n2,2,2,2,2,2\n";

// The world belongs to the case because the same map can be right in one world and wrong in
// another: gid 69 passes in world 3 and breaks "loaded entry" in world 1.
struct Case {
  const char* name;
  std::string text;
  int world;
  const char* rule;  // the one rule broken; nullptr for none
};
// GoogleTest calls this to show the parameter, so a failure prints the case's name rather than its
// raw contents.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LevelRules : public ::testing::TestWithParam<Case> {};

TEST_P(LevelRules, EachFaultIsFoundByItsRule) {
  const Case& c = GetParam();
  const auto findings = CheckLevel(c.text, c.world);
  std::string all;
  for (const auto& f : findings) all += FormatFinding("L.tmx", f) + "\n";
  // A good map must give no findings at all, not even a "readable" line.
  if (!c.rule) {
    EXPECT_TRUE(findings.empty()) << all;
    return;
  }
  // Without this stop an empty list would pass the loop below unchecked.
  ASSERT_FALSE(findings.empty()) << all;
  // The reader may say the same in its own words (a "readable" line); the rule must be there.
  for (const auto& f : findings)
    EXPECT_TRUE(f.rule == c.rule || f.rule == "readable") << all;
  // The loop above also accepts a list of nothing but "readable" lines, so the expected rule is
  // asked for once more by itself.
  EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [&](const LevelFinding& f) { return f.rule == c.rule; }))
      << all;
}

INSTANTIATE_TEST_SUITE_P(
    Maps, LevelRules,
    ::testing::Values(
        Case{"Good", Map(kGood), 1, nullptr},
        Case{"NoStart", Map("0,0,0,0,0,0,\n0,0,0,0,0,0,\n0,0,0,0,0,54,\n2,2,2,2,2,2\n"), 1, "one start"},
        Case{"TwoStarts", Map("0,0,0,0,0,0,\n0,0,0,0,0,0,\n0,51,51,0,0,54,\n2,2,2,2,2,2\n"), 1, "one start"},
        Case{"NoFinish", Map("0,0,0,0,0,0,\n0,0,0,0,0,0,\n0,51,0,0,0,0,\n2,2,2,2,2,2\n"), 1, "one finish"},
        Case{"BossInsteadOfGate", Map("0,0,0,0,0,0,\n0,0,0,0,0,0,\n0,51,0,0,0,57,\n2,2,2,2,2,2\n"), 4, nullptr},
        Case{"GateAndBoss", Map("0,0,0,0,0,0,\n0,0,0,0,0,0,\n0,51,0,0,57,54,\n2,2,2,2,2,2\n"), 4, "one finish"},
        Case{"SpikedBallInWorldOne", Map("0,0,0,0,0,0,\n0,0,0,69,0,0,\n0,51,0,0,0,54,\n2,2,2,2,2,2\n"), 1,
             "loaded entry"},
        Case{"SpikedBallInWorldThree", Map("0,0,0,0,0,0,\n0,0,0,69,0,0,\n0,51,0,0,0,54,\n2,2,2,2,2,2\n"), 3,
             nullptr},
        Case{"FillerEntry", Map("0,0,0,0,0,0,\n0,0,0,70,0,0,\n0,51,0,0,0,54,\n2,2,2,2,2,2\n"), 4, "loaded entry"},
        Case{"BonusAreaMarkers", Map("0,0,0,0,0,0,\n0,0,71,72,0,0,\n0,51,0,0,0,54,\n2,2,2,2,2,2\n"), 1, nullptr},
        Case{"PassageWithoutArrival", Tall("0,0,0,72,0,0", "0,0,55,56,0,0", "0,0,30,30,0,0"), 1, "bonus area points"},
        Case{"TwoArrivals", Map("0,0,0,0,0,0,\n0,71,71,72,0,0,\n0,51,0,0,0,54,\n2,2,2,2,2,2\n"), 1, "bonus area points"},
        Case{"PassageWithoutExit", Tall("0,71,72,0,0,0", "0,0,55,0,0,0", "0,0,30,0,0,0"), 1, "passages in pairs"},
        Case{"PassagePair", Tall("0,71,72,0,0,0", "0,0,55,0,56,0", "0,0,30,0,30,0"), 1, nullptr},
        // The generated bonus areas' fault: an exit on a pipe two high sinks the player 2 units
        // lower, past the bottom bound, and a heart is lost.
        Case{"ExitSinksBelowTheLevel", Map("0,71,72,0,0,0,\n0,0,55,0,0,0,\n0,0,30,0,0,0,\n0,0,31,0,56,0,\n"
                                           "0,51,31,0,30,54,\n2,2,2,2,2,2\n"), 1, "passage descent"},
        Case{"MarkerOverNothing", Tall("0,71,72,0,0,0", "0,0,55,0,0,56", "0,0,30,0,0,0"), 1, "passage descent"},
        Case{"StartOverAPit", Map("0,0,0,0,0,0,\n0,0,0,0,0,0,\n0,51,0,0,0,54,\n2,0,2,2,2,2\n"), 1,
             "start on ground"},
        Case{"StartOverWater", Map("0,0,0,0,0,0,\n0,0,0,0,0,0,\n0,51,0,0,0,54,\n2,42,2,2,2,2\n"), 1,
             "start on ground"},
        Case{"StartHighAboveGround", Map("0,51,0,0,0,0,\n0,0,0,0,0,0,\n0,0,0,0,0,54,\n2,2,2,2,2,2\n"), 1, nullptr},
        Case{"ObjectOffTheMap", Map(kGood, "  <object x=\"40\" y=\"1\" gid=\"40\"/>\n"), 1, "inside the map"},
        Case{"NotXml", "<map width=\"6\" height=\"4\"><layer>", 1, "readable"}),
    [](const auto& info) { return std::string(info.param.name); });

// A strip of ground 12 wide (2 ground, 0 a pit, 33 a moving platform, 36 a falling one, 54 the
// gate), the start on its first column: each case breaks at most the one limit it names.
std::string Strip(const std::string& ground) {
  const std::string row = [&] {
    std::string top = "51";
    for (int i = 1; i < 12; ++i) top += i == 11 ? ",54" : ",0";
    return top;
  }();
  const std::string empty = "0,0,0,0,0,0,0,0,0,0,0,0";
  const std::string text = "<?xml version=\"1.0\"?>\n<map width=\"12\" height=\"3\">\n"
                           " <layer name=\"Tile Layer 1\" width=\"12\" height=\"3\">\n  <data encoding=\"csv\">\n" +
                           empty + ",\n" + row + ",\n" + ground + "\n</data>\n </layer>\n</map>\n";
  return text;
}

struct JumpCase {
  const char* name;
  std::string ground;
  JumpLimits limits;
  std::vector<std::string> found;  // each finding's cell and what, in order
};
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class JumpRules : public ::testing::TestWithParam<JumpCase> {};

TEST_P(JumpRules, PitsAndLandingsKeepTheirWorldsLimits) {
  const JumpCase& c = GetParam();
  std::vector<std::string> found;
  for (const auto& f : CheckJumps(Strip(c.ground), c.limits)) {
    EXPECT_EQ(f.rule, "pits and landings");
    found.push_back(std::to_string(f.x) + ": " + f.what);
  }
  EXPECT_EQ(found, c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Strips, JumpRules,
    ::testing::Values(
        JumpCase{"NarrowPitsLongLandings", "2,2,0,0,2,2,2,0,2,2,2,2", {2, 3}, {}},
        JumpCase{"PitTooWideForWorldOne", "2,2,0,0,0,2,2,2,2,2,2,2", {2, 3}, {"2: a pit 3 wide (at most 2 here)"}},
        JumpCase{"TheSamePitLater", "2,2,0,0,0,2,2,2,2,2,2,2", {3, 2}, {}},
        JumpCase{"LandingTooShort", "2,2,0,0,2,2,0,2,2,2,2,2", {2, 3},
                 {"4: the ground after a pit is 2 long (at least 3 here)"}},
        JumpCase{"BothAtOnce", "2,0,0,0,0,2,0,2,2,2,2,2", {3, 2},
                 {"1: a pit 4 wide (at most 3 here)", "5: the ground after a pit is 1 long (at least 2 here)"}},
        // A platform's ride: the pits beside a moving or falling platform are not jumps.
        JumpCase{"MovingPlatformRide", "2,2,0,33,0,0,0,0,0,2,2,2", {2, 3}, {}},
        JumpCase{"FallingPlatformRide", "2,2,0,36,0,0,0,36,0,2,2,2", {2, 3}, {}},
        // A pit that runs off the map's edge has no far side to measure.
        JumpCase{"PitToTheEdge", "2,2,2,2,2,2,2,2,2,0,0,0", {2, 3}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JumpRules, WorldOneForgivesMore) {
  for (int file : {1, 9, 15, 21, 25}) {
    EXPECT_EQ(JumpLimitsOf(file).widestPit, 2) << file;
    EXPECT_EQ(JumpLimitsOf(file).shortestLanding, 3) << file;
  }
  for (int file : {26, 40, 55}) {
    EXPECT_EQ(JumpLimitsOf(file).widestPit, 3) << file;
    EXPECT_EQ(JumpLimitsOf(file).shortestLanding, 2) << file;
  }
}

TEST(LevelRules, EveryShippedLevelKeepsThem) {
  namespace fs = std::filesystem;
  int files = 0;
  for (const auto& e : fs::directory_iterator(BB_CONTENT_DIR "/StreamingAssets")) {
    const std::string name = e.path().filename().string();
    const int number = LevelNumberOfName(name, ".tmx");
    if (!number) continue;
    ++files;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    for (const auto& f : CheckLevel(text.str(), CatalogueWorld(number)))
      ADD_FAILURE() << FormatFinding(name, f);
    for (const auto& f : CheckJumps(text.str(), JumpLimitsOf(number))) ADD_FAILURE() << FormatFinding(name, f);
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace bb::test

namespace bb::test {
namespace {

// Files whose first row holds one thing at a column of their own: a coin (40), a walker (58) or a
// sign (66), over the good map's ground.
std::pair<int, std::string> Numbered(int number, const std::string& topRow) {
  return {number, Map(topRow + ",\n0,0,0,0,0,0,\n0,51,0,0,0,54,\n2,2,2,2,2,2\n")};
}

TEST(LevelRulesAcrossFiles, NoSetPieceInMoreThanAFifthOfTheFiles) {
  const std::vector<std::pair<int, std::string>> apart = {
      Numbered(2, "40,0,0,0,0,0"), Numbered(3, "0,40,0,0,0,0"), Numbered(4, "0,0,40,0,0,0"),
      Numbered(5, "0,0,0,40,0,0"), Numbered(6, "0,0,0,0,40,0")};
  EXPECT_TRUE(CheckAcrossLevels(apart).empty());
  std::vector<std::pair<int, std::string>> alike = apart;
  alike[4] = Numbered(6, "0,0,0,40,0,0");  // opens as file 5 does: two of five
  const auto findings = CheckAcrossLevels(alike);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_NE(findings[0].find("set piece share: the same opening (first 12 columns) in 2 of 5 files (5, 6)"),
            std::string::npos)
      << findings[0];
}

TEST(LevelRulesAcrossFiles, TheFirstOfAMechanicComesAfterASign) {
  // In play order file 3 meets the walker first; file 8's sign comes too late. (A coin keeps the
  // two openings apart.)
  const auto unsigned_ = CheckAcrossLevels({Numbered(8, "40,66,0,58,0,0"), Numbered(3, "0,0,0,58,0,0")});
  ASSERT_EQ(unsigned_.size(), 1u) << unsigned_.back();
  EXPECT_EQ(unsigned_[0], "Level3.tmx:3: introduced before used: the first walker of the game has no sign in the 12 "
                          "columns before it");
  EXPECT_TRUE(CheckAcrossLevels({Numbered(3, "0,66,0,58,0,0"), Numbered(8, "40,0,0,58,0,0")}).empty());
}

}  // namespace
}  // namespace bb::test
