/*
 * Checks how ParseLaunchOptions turns a list of command-line arguments into a LaunchOptions value,
 * or into a refusal with an error text. The plain tests parse whole argument lists and read the
 * filled fields back, while the LaunchOptionsBad suite feeds in lists that must be refused and
 * looks for a fragment of the message. The last two tests parse twice into the same object;
 * elsewhere each parse gets a fresh one.
 */
#include "game/core/launch_options.h"

#include <gtest/gtest.h>

namespace bb::test {
namespace {

TEST(LaunchOptions, ReadsEveryFlag) {
  LaunchOptions o;
  std::string error;
  // Every option here has a different value, so a value that landed in the wrong field would show.
  // The "-3" after --level also proves that a leading dash does not turn a value into an option.
  ASSERT_TRUE(ParseLaunchOptions({"--headless", "--frames", "120", "--data", "d", "--prefs", "p.json", "--scene",
                                  "Game", "--seed", "7", "--input", "in.txt", "--print-state", "--screenshot",
                                  "s.png", "--level", "-3", "--list-objects", "--record", "r.txt"},
                                 o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.data, "d");
  EXPECT_EQ(o.prefs, "p.json");
  EXPECT_EQ(o.scene, "Game");
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.input, "in.txt");
  EXPECT_TRUE(o.printState);
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_EQ(o.level, -3) << "any integer is a level number";
  EXPECT_TRUE(o.listObjects);
  EXPECT_EQ(o.record, "r.txt");
}

TEST(LaunchOptions, ReadsTheSettingsAndDesignerFlags) {
  struct Case {
    std::vector<std::string> args;
    // Optional, so that "neither option given" (nullopt) stays distinct from --window, which gives
    // false.
    std::optional<bool> fullscreen;
    std::string levelFile;
    std::optional<int> world;
  };
  // A bare argument and --level-file fill the same field. The "any.xml" case shows that
  // --level-file does not insist on a .tmx name.
  const Case cases[] = {
      {{"--fullscreen"}, true, "", std::nullopt},
      {{"--fullscreen", "--window"}, false, "", std::nullopt},  // the last one counts
      {{"maps/Level7.tmx"}, std::nullopt, "maps/Level7.tmx", std::nullopt},
      {{"--level-file", "x.tmx", "--world", "3"}, std::nullopt, "x.tmx", 3},
      {{"--level-file", "any.xml"}, std::nullopt, "any.xml", std::nullopt},
  };
  for (const Case& c : cases) {
    // Labels failures with the first argument, so a case must have at least one; the two
    // --fullscreen cases share a label.
    SCOPED_TRACE(c.args[0]);
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(ParseLaunchOptions(c.args, o, error)) << error;
    EXPECT_EQ(o.fullscreen, c.fullscreen);
    EXPECT_EQ(o.levelFile, c.levelFile);
    EXPECT_EQ(o.world, c.world);
  }
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(ParseLaunchOptions({"--version"}, o, error));
  EXPECT_TRUE(o.version);
}

TEST(LaunchOptions, AHeadlessRunAlwaysEnds) {
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(ParseLaunchOptions({"--headless"}, o, error));
  // Without --frames a headless run gets a positive count, so it stops by itself. A windowed run
  // gets a negative one, which --frames itself can't produce, since "-1" is refused below.
  EXPECT_GT(o.frames, 0);
  LaunchOptions windowed;
  ASSERT_TRUE(ParseLaunchOptions({}, windowed, error));
  EXPECT_LT(windowed.frames, 0);
}

struct BadArgs {
  std::vector<std::string> args;
  // Only a part of the expected message, so the wording around it may change freely.
  const char* fragment;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BadArgs.
void PrintTo(const BadArgs& c, std::ostream* os) { *os << c.fragment; }

class LaunchOptionsBad : public ::testing::TestWithParam<BadArgs> {};

TEST_P(LaunchOptionsBad, NamesTheFlag) {
  LaunchOptions o;
  std::string error;
  EXPECT_FALSE(ParseLaunchOptions(GetParam().args, o, error));
  EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
}

// Both number options refuse what they can't hold, but differ in range: --frames rejects -1
// although --level takes -3, and 99999999999 is beyond a 32-bit int. The "give one" cases are
// pairs that are each valid alone and clash together.
INSTANTIATE_TEST_SUITE_P(Cases, LaunchOptionsBad,
                         ::testing::Values(BadArgs{{"--frames"}, "--frames needs a value"},
                                           BadArgs{{"--frames", "ten"}, "--frames needs a whole number"},
                                           BadArgs{{"--frames", "-1"}, "--frames needs a whole number"},
                                           BadArgs{{"--level", "99999999999"}, "--level needs a whole number"},
                                           BadArgs{{"--fly"}, "unknown option '--fly'"},
                                           BadArgs{{"--input", "a", "--replay", "b"}, "give one"},
                                           BadArgs{{"--level-file"}, "--level-file needs a value"},
                                           BadArgs{{"a.tmx", "--level", "2"}, "give one"},
                                           BadArgs{{"a.tmx", "b.tmx"}, "two level files"},
                                           BadArgs{{"a.tmx", "--world", "5"}, "--world needs a world from 1 to 4"},
                                           BadArgs{{"--world", "2"}, "--world goes with a level file"},
                                           BadArgs{{"--renderer", "opengl"},
                                                   "--renderer needs auto, gpu or software, not 'opengl'"},
                                           BadArgs{{"--renderer"}, "--renderer needs a value"}));

TEST(LaunchOptions, TheRendererIsTheSettingsUnlessGiven) {
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(ParseLaunchOptions({}, o, error));
  EXPECT_EQ(o.renderer, std::nullopt);
  ASSERT_TRUE(ParseLaunchOptions({"--renderer", "software"}, o, error));
  EXPECT_EQ(o.renderer, RendererChoice::Software);
}

TEST(LaunchOptions, AHeadlessReplayRunsAsLongAsItsRecording) {
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(ParseLaunchOptions({"--headless", "--replay", "run.txt"}, o, error));
  // The positive default of a headless run must not apply here, or it could cut the replay short.
  EXPECT_LT(o.frames, 0) << "the recording says how long";
  EXPECT_FALSE(o.seedGiven);
  ASSERT_TRUE(ParseLaunchOptions({"--seed", "4"}, o, error));
  EXPECT_TRUE(o.seedGiven);
}

}  // namespace
}  // namespace bb::test
