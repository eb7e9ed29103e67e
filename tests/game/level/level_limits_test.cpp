// Level files past what any level needs are refused like unreadable ones, and coordinates anywhere
// in the 32-bit range build without overflowing on the way (tile joining included).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "game/level/level_loader.h"
#include "tests/game/level/level_fixture.h"

namespace bb::test {
namespace {

// A map of the given size whose "Tile Layer 1" holds `rows` rows of `cells` copies of gid 1.
std::string Map(const std::string& width, const std::string& height, int rows, int cells) {
  // Width and height are passed as text, apart from the rows really written, so a case can declare
  // any size without building it. The first row lies at y = height - 2. The object at the end adds
  // one more copy to what the rows create.
  std::string text = "<map width=\"" + width + "\" height=\"" + height + "\">\n<layer name=\"Tile Layer 1\">\n<data>\n";
  std::string row;
  // Each cell is two characters, a digit and a comma, so the row is built without growing again.
  // The final comma leaves an empty piece, which places nothing.
  row.reserve(static_cast<size_t>(cells) * 2);
  for (int j = 0; j < cells; ++j) row += "1,";
  for (int i = 0; i < rows; ++i) text += row + "\n";
  return text + "</data>\n</layer>\n<object gid=\"1\" x=\"0\" y=\"0\"/>\n</map>\n";
}

// The copies are compared only when the refusal is null; a refused case leaves them at 0.
struct LimitCase {
  const char* name;
  std::string text;
  const char* refusal;  // what the line says after "Big.tmx: "; null when the level is built
  size_t copies = 0;    // when built
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// LevelContentTest already brings the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring a second one.
class LevelLimits : public LevelContentTest, public ::testing::WithParamInterface<LimitCase> {};

// Builds the fixture level first and then gives the same loader the case's text directly, without
// a file or worker thread. What was placed before stays in the list, so the checks work with
// differences.
TEST_P(LevelLimits, PastThemTheLevelIsRefusedLikeAnUnreadableOne) {
  const LimitCase& c = GetParam();
  LevelLoader* loader = MakeLoader(1);
  int unreadable = 0;
  LevelLoader::onUnreadable = [&](const LevelLoader&) { ++unreadable; };
  Wake(loader);
  ASSERT_TRUE(Built(loader));  // the fixture level itself
  const size_t before = loader->placed().size();
  // The first build left this true. Without the reset, a level that was never finished would pass
  // as built, and a refusal could not be told from success.
  loader->loadLevelDone = false;
  Log::BeginCapture();
  loader->BuildFromText("Big.tmx", c.text);
  std::vector<std::string> lines = Log::EndCapture();
  if (!c.refusal) {
    EXPECT_TRUE(loader->loadLevelDone);
    EXPECT_EQ(loader->placed().size() - before, c.copies);
    EXPECT_EQ(unreadable, 0);
    return;
  }
  // The level number comes from MakeLoader, the file name from the call to BuildFromText. The
  // loader's own error text begins at the file name.
  const std::string line = std::string("LevelLoader: level 1 cannot be read: Big.tmx: ") + c.refusal;
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0], line);
  EXPECT_EQ(loader->loadError(), std::string("Big.tmx: ") + c.refusal);
  EXPECT_EQ(unreadable, 1);
  EXPECT_FALSE(loader->loadLevelDone);
  EXPECT_EQ(loader->placed().size(), before) << "nothing of it is placed";
}

// The object counts once in each total: 9 x 11111 + 1 = 100000 is still built, while 8 x 12500 + 1
// = 100001 is refused. A row of 90000 cells on a map 20 wide gives 20 + 1 = 21, and 200000 rows on
// a map 2 high give 2 + 1 = 3. MillionsOfGround writes only 40 x 2048 = 81920 cells, so it is its
// height that refuses it.
INSTANTIATE_TEST_SUITE_P(
    Files, LevelLimits,
    ::testing::Values(
        LimitCase{"AtTheLimits", Map("16384", "1024", 2, 100), nullptr, 201},
        LimitCase{"AsManyCopiesAsAllowed", Map("11111", "20", 9, 11111), nullptr, 100000},
        // Only what lies on the map counts, and only that is placed.
        LimitCase{"ARowFarLongerThanTheMap", Map("20", "12", 1, 90000), nullptr, 21},
        LimitCase{"MoreRowsThanTheMapHas", Map("20", "2", 200000, 1), nullptr, 3},
        LimitCase{"TooWide", Map("16385", "11", 1, 3), "the map is 16385 x 11 tiles; a level is at most 16384 x 1024"},
        LimitCase{"TooHigh", Map("10", "2147483647", 1, 3),
                  "the map is 10 x 2147483647 tiles; a level is at most 16384 x 1024"},
        LimitCase{"NegativeHeight", Map("10", "-2147483648", 1, 3),
                  "the map is 10 x -2147483648 tiles; a level is at most 16384 x 1024"},
        LimitCase{"MillionsOfGround", Map("2048", "2600", 40, 2048),
                  "the map is 2048 x 2600 tiles; a level is at most 16384 x 1024"},
        LimitCase{"TooManyCopies", Map("16384", "20", 7, 16384),
                  "it creates 114689 objects; a level creates at most 100000"},
        LimitCase{"OneCopyTooMany", Map("12500", "20", 8, 12500), "it creates 100001 objects; a level creates at most 100000"}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// ---- coordinates at the ends of the 32-bit range, with the shipped water and belts -----------------

class ShippedLevelTest : public LevelContentTest {
 protected:
  // The base class has already loaded the fixture settings, so the path is changed afterwards, and
  // the resources are unloaded and the settings loaded again from the shipped content. The base
  // TearDown clears the path and resources, so none is needed here.
  void SetUp() override {
    LevelContentTest::SetUp();
    Application::SetDataPath(BB_CONTENT_DIR);
    Resources::UnloadAll();
    ProjectSettings::Load(Resources::ContentPath("ProjectSettings.json"));
  }
};

struct CoordinateCase {
  const char* name;
  const char* text;
  size_t copies;
};
void PrintTo(const CoordinateCase& c, std::ostream* os) { *os << c.name; }

class FarCoordinates : public ShippedLevelTest, public ::testing::WithParamInterface<CoordinateCase> {};

// Gid 41 is water, 42 the water body and 44 a conveyor belt: tiles that join with their neighbours.
TEST_P(FarCoordinates, BuildAndJoinTheirTilesWithoutOverflow) {
  // Each object in these texts lies outside its 4 x 4 map and must be placed all the same, so the
  // copies equal the number of objects written.
  const CoordinateCase& c = GetParam();
  LevelLoader* loader = MakeLoader(1);
  Wake(loader);
  ASSERT_TRUE(Built(loader));  // the shipped level 1 itself
  const size_t before = loader->placed().size();
  // Set only once the shipped level is built, so a failure reported here belongs to the text under
  // test and carries the loader's reason.
  LevelLoader::onUnreadable = [](const LevelLoader& l) { ADD_FAILURE() << l.loadError(); };
  Log::SetQuiet(true);
  loader->BuildFromText("Far.tmx", c.text);
  Frames(3);  // the tiles join before their first frame
  Log::SetQuiet(false);
  EXPECT_TRUE(loader->loadLevelDone);
  // Counted after the frames, so the joining must neither add to the list of placed objects nor
  // take from it.
  EXPECT_EQ(loader->placed().size() - before, c.copies);
}

// At these ends a neighbour's coordinate may not exist: 2147483647 + 1 and -2147483648 - 1 do not
// fit an int. The water cases put real neighbours right at the edge, such as (2147483646,
// 2147483647) beside (2147483647, 2147483647). The belts stand at all four corners, where the
// distance between two of them, 4294967295, does not fit either.
INSTANTIATE_TEST_SUITE_P(
    Levels, FarCoordinates,
    ::testing::Values(
        CoordinateCase{"WaterAtTheBottom",
                       "<map width=\"4\" height=\"4\">"
                       "<object gid=\"41\" x=\"0\" y=\"-2147483648\"/><object gid=\"42\" x=\"1\" y=\"-2147483648\"/>"
                       "<object gid=\"42\" x=\"0\" y=\"-2147483647\"/><object gid=\"41\" x=\"-2147483648\" y=\"0\"/>"
                       "</map>",
                       4},
        CoordinateCase{"WaterAtTheTop",
                       "<map width=\"4\" height=\"4\">"
                       "<object gid=\"41\" x=\"2147483647\" y=\"2147483647\"/>"
                       "<object gid=\"41\" x=\"2147483646\" y=\"2147483647\"/>"
                       "<object gid=\"42\" x=\"2147483647\" y=\"2147483646\"/></map>",
                       3},
        CoordinateCase{"BeltsAtTheCorners",
                       "<map width=\"4\" height=\"4\">"
                       "<object gid=\"44\" x=\"-2147483648\" y=\"-2147483648\"/>"
                       "<object gid=\"44\" x=\"2147483647\" y=\"-2147483648\"/>"
                       "<object gid=\"44\" x=\"-2147483648\" y=\"2147483647\"/>"
                       "<object gid=\"44\" x=\"2147483647\" y=\"2147483647\"/></map>",
                       4}),
    [](const ::testing::TestParamInfo<CoordinateCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bb::test
