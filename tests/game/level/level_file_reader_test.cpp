/*
 * Feeds small level texts to ReadLevelFile and compares what it reports with what each test
 * expects. Read hands the text to a Recorder, which keeps the reader's calls in the order they
 * come, so the tests check order and line numbers as well as positions. A layer row gets its y
 * from the line it stands on: the line where the layer's start tag ends counts as 0, and line n
 * below it lies at y = height - n. Map objects keep the x and y they are written with. The last
 * tests cover flipped gids and the integer parser on its own.
 */
#include "game/level/level_file_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bb {
namespace {

// One Place call as the tests compare it. The defaulted equality includes the line, so a cell in
// the right place but reported from the wrong line of the text fails too.
struct Cell {
  int x, y, gid;
  std::string name;  // "<absent>" for a map object without a name attribute
  int line;
  bool operator==(const Cell&) const = default;
};

// GoogleTest prints cells through this operator, so a failed comparison shows coordinates and
// names rather than raw bytes.
std::ostream& operator<<(std::ostream& os, const Cell& c) {
  return os << "{" << c.x << "," << c.y << " gid " << c.gid << " '" << c.name << "' line " << c.line << "}";
}

// Keeps what the reader reports and judges nothing. Places, problems and map sizes go to separate
// lists, so the order between a problem and a cell is not recorded.
struct Recorder : LevelFileHandler {
  std::vector<Cell> cells;
  std::vector<std::string> problems;
  std::vector<std::pair<std::optional<int>, std::optional<int>>> maps;
  void MapSize(std::optional<int> w, std::optional<int> h) override { maps.emplace_back(w, h); }
  void Place(int x, int y, int gid, std::optional<std::string_view> name, int line) override {
    // Layer cells arrive with an empty name, and so does an object written with name="". An object
    // lacking the attribute arrives with no name at all, and the marker text keeps the two apart
    // in comparisons.
    cells.push_back({x, y, gid, name ? std::string(*name) : "<absent>", line});
  }
  void Problem(int line, const std::string& what) override { problems.push_back(std::to_string(line) + ": " + what); }
  // The placed cells without gid 0, still in the order reported, for tests where the empty cells
  // would only pad the expected list.
  std::vector<Cell> NonZero() const {
    std::vector<Cell> out;
    for (const Cell& c : cells)
      if (c.gid != 0) out.push_back(c);
    return out;
  }
};

// For texts that must be well formed. A function that returns a value cannot use ASSERT, so after
// a failed parse the test goes on with whatever was recorded.
Recorder Read(const std::string& text) {
  Recorder r;
  LevelReadResult result = ReadLevelFile(text, r);
  EXPECT_TRUE(result.wellFormed) << result.error;
  return r;
}

// The layout the map editor writes: rows from line 2 on, the top row at y = height - 2.
const char* kTiledLayout =
    "<map width=\"4\" height=\"3\">\n"
    " <layer name=\"Tile Layer 1\" width=\"4\" height=\"3\">\n"
    "  <data encoding=\"csv\">\n"
    "5,0,0,0,\n"
    "0,0,0,0,\n"
    "0,0,0,7\n"
    "</data>\n"
    " </layer>\n"
    "</map>\n";

TEST(LevelFileReader, TiledLayoutPutsTopRowAtHeightMinusTwoAndBottomRowAtMinusOne) {
  Recorder r = Read(kTiledLayout);
  std::vector<Cell> expected{{0, 1, 5, "", 4}, {3, -1, 7, "", 6}};
  EXPECT_EQ(r.NonZero(), expected);
  EXPECT_EQ(r.cells.size(), 12u);  // zero gids are reported too; placing them is the loader's business
  EXPECT_TRUE(r.problems.empty());
}

// A break counted twice would move both y and the reported line, and the comparison covers both.
// The 7 stands right before its line break, so the carriage return must not spoil the number
// either.
TEST(LevelFileReader, CarriageReturnLineFeedsCountAsOneLineBreak) {
  std::string text = kTiledLayout;
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(Read(crlf).NonZero(), Read(text).NonZero());
}

// The map is 5 wide although the row has 4 numbers, so column 4 lies on the map: the piece after
// the last comma is dropped for being empty, not for being outside. The spaces around the numbers
// do no harm.
TEST(LevelFileReader, TrailingCommaLeavesAnEmptyPieceThatIsSkipped) {
  Recorder r = Read(
      "<map width=\"5\" height=\"1\"><layer name=\"Tile Layer 2\">\n"
      "<data>\n"
      "0, 0, 12, 0,\n"
      "</data>\n"
      "</layer></map>");
  std::vector<Cell> expected{{0, -1, 0, "", 3}, {1, -1, 0, "", 3}, {2, -1, 12, "", 3}, {3, -1, 0, "", 3}};
  EXPECT_EQ(r.cells, expected);
}

// x is the index of the piece between commas, not a count of the numbers read, so 4 and 5 stay in
// columns 1 and 2 after the 3 is lost. The next row, one line further down, starts at column 0
// again.
TEST(LevelFileReader, RowOnTheDataLineLosesItsFirstCell) {
  Recorder r = Read(
      "<map width=\"3\" height=\"4\">\n"
      "<layer name=\"Tile Layer 1\">\n"
      "<data encoding=\"csv\">3,4,5,\n"
      "6,7,8\n"
      "</data>\n"
      "</layer></map>");
  // Piece 0 of line 1 carries the tag and is no integer; the row stands at y = height - 1.
  std::vector<Cell> expected{{1, 3, 4, "", 3}, {2, 3, 5, "", 3}, {0, 2, 6, "", 4}, {1, 2, 7, "", 4}, {2, 2, 8, "", 4}};
  EXPECT_EQ(r.cells, expected);
}

// Cells and objects come out in the order of the text, with the object before the first layer
// placed first. Layer names are matched with their case, so "tile layer 2" is not read. Objects
// keep their y while rows get theirs from the height.
TEST(LevelFileReader, ElementsInDocumentOrderAndOtherLayersIgnored) {
  Recorder r = Read(
      "<map width=\"2\" height=\"2\">\n"
      " <tileset firstgid=\"1\" source=\"../Tilesets/World1.tsx\"/>\n"
      " <object gid=\"9\" x=\"4\" y=\"5\"/>\n"
      " <layer name=\"Tile Layer 1\">\n  <data>\n1,0\n</data>\n </layer>\n"
      " <layer name=\"Tile Layer 3\">\n  <data>\n3,3\n</data>\n </layer>\n"
      " <layer name=\"tile layer 2\">\n  <data>\n3,3\n</data>\n </layer>\n"
      " <objectgroup><object gid=\"8\" x=\"1\" y=\"0\" name=\"\"/><object gid=\"7\" x=\"2\" y=\"0\" name=\"Coin\"/>"
      "</objectgroup>\n"
      " <layer name=\"Tile Layer 2\">\n  <data>\n0,2\n</data>\n </layer>\n"
      "</map>");
  std::vector<Cell> expected{{4, 5, 9, "<absent>", 3}, {0, 0, 1, "", 6},      {1, 0, 0, "", 6},
                             {1, 0, 8, "", 19},        {2, 0, 7, "Coin", 19}, {0, 0, 0, "", 22},
                             {1, 0, 2, "", 22}};
  EXPECT_EQ(r.cells, expected);
}

TEST(LevelFileReader, AnUnknownLayerIsSkippedWithALineNamingIt) {
  Recorder r = Read(
      "<map width=\"2\" height=\"2\">\n"
      " <layer name=\"Decor\">\n  <data>\n3,3\n</data>\n </layer>\n"
      " <layer name=\"Tile Layer 1\">\n  <data>\n1,0\n</data>\n </layer>\n"
      "</map>");
  EXPECT_EQ(r.NonZero(), (std::vector<Cell>{{0, 0, 1, "", 9}}));
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_EQ(r.problems[0], "2: layer \"Decor\" skipped: only \"Tile Layer 1\" and \"Tile Layer 2\" are read");
}

// Being outside is only reported: the object is placed in each case, which the cell count checks
// before the cases part. The upper bound is y = height - 1, here 4, one more than for layer cells.
TEST(LevelFileReader, ObjectsOutsideTheMapAreNamedAndPlacedAnyway) {
  struct Case {
    const char* name;
    int x, y;
    bool outside;
  };
  // A 10 x 5 map: cells span x 0..9 and y -1..3; an object may stand one above the top row.
  const Case cases[] = {
      {"Inside", 3, 2, false},    {"BottomLeftCell", 0, -1, false}, {"AboveTheTopRow", 9, 4, false},
      {"PastTheRight", 10, 0, true}, {"BelowTheBottom", 0, -2, true}, {"EditorPixels", 48, 160, true},
      {"LeftOfTheMap", -1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder r = Read("<map width=\"10\" height=\"5\">\n<objectgroup>\n<object gid=\"9\" x=\"" +
                      std::to_string(c.x) + "\" y=\"" + std::to_string(c.y) + "\"/>\n</objectgroup></map>");
    EXPECT_EQ(r.cells.size(), 1u);
    if (!c.outside) {
      EXPECT_TRUE(r.problems.empty());
      continue;
    }
    ASSERT_EQ(r.problems.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning of the line and leaves its ending free.
    EXPECT_EQ(r.problems[0].rfind("3: object at (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                                      ") lies outside the 10 x 5 map",
                                  0),
              0u)
        << r.problems[0];
  }
}

// Cells past the map's width or below its bottom row would be placed where the map says nothing
// is: each row that holds some is named once, and only the cells on the map are placed.
TEST(LevelFileReader, CellsOutsideTheDeclaredMapAreSkippedWithALinePerRow) {
  Recorder r = Read(
      "<map width=\"3\" height=\"2\"><layer name=\"Tile Layer 1\">\n<data>\n"
      "1,0,0,4,4,0\n"  // line 3, y = 0: two cells past the width (zeros outside say nothing)
      "2,0,0\n"        // line 4, y = -1: the bottom row
      "3,0,6\n"        // line 5, y = -2: below the map
      "0,0,0\n"        // line 6: below, but empty
      "</data>\n</layer></map>");
  std::vector<Cell> expected{{0, 0, 1, "", 3}, {0, -1, 2, "", 4}};
  EXPECT_EQ(r.NonZero(), expected);
  // The counts cover nonzero cells only. The first row has three pieces past column 2, of which
  // the last is 0, giving 2. The row below the map has 3 and 6 with a 0 between them, giving 2
  // again.
  EXPECT_EQ(r.problems, (std::vector<std::string>{"3: 2 cells of the row at y = 0 lie outside the 3 x 2 map; skipped",
                                                  "5: 2 cells of the row at y = -2 lie outside the 3 x 2 map; skipped"}));
}

TEST(LevelFileReader, ReadLayerConsumesItsContent) {
  // An object inside a read layer is part of its markup, not a map object; inside an ignored
  // layer it is still visited.
  Recorder r = Read(
      "<map width=\"1\" height=\"2\">"
      "<layer name=\"Tile Layer 1\">\n<object gid=\"4\" x=\"0\" y=\"0\"/>\n</layer>"
      "<layer name=\"Other\">\n<object gid=\"5\" x=\"0\" y=\"0\"/>\n</layer></map>");
  std::vector<Cell> expected{{0, 0, 5, "<absent>", 4}};
  EXPECT_EQ(r.cells, expected);
}

TEST(LevelFileReader, InnerMarkupIsTheOriginalText) {
  // A comment holding an end tag, a quoted '>' in the start tag, a start tag over two lines and a
  // byte order mark: the rows still come from the text as it stands in the file.
  Recorder r = Read(
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n"
      "<map width=\"2\" height=\"5\">\n"
      "<layer note=\"a>b\"\n name=\"Tile Layer 1\">\n"
      "<!-- </layer> -->\n"
      "1,2\n"
      "<![CDATA[</layer>]]>\n"
      "3,4\n"
      "</layer></map>");
  std::vector<Cell> expected{{0, 3, 1, "", 6}, {1, 3, 2, "", 6}, {0, 1, 3, "", 8}, {1, 1, 4, "", 8}};
  EXPECT_EQ(r.cells, expected);
}

TEST(LevelFileReader, EmptyAndSelfClosingLayersPlaceNothing) {
  Recorder r = Read(
      "<map width=\"1\" height=\"1\"><layer name=\"Tile Layer 1\"/><layer name=\"Tile Layer 2\"></layer></map>");
  EXPECT_TRUE(r.cells.empty());
  EXPECT_TRUE(r.problems.empty());
}

// One bad attribute costs only its own item: the height survives the bad width, and the last
// object is placed because blanks around a number and a leading plus are accepted. The exact
// problem list also shows that this object at (-2, 4) gets no line about lying outside while the
// width is unknown.
TEST(LevelFileReader, BadAttributesAreReportedAndTheItemSkipped) {
  Recorder r = Read(
      "<map width=\"wide\" height=\"2\">\n"
      "<object gid=\"1\" x=\"1.5\" y=\"0\"/>\n"
      "<object gid=\"1\" y=\"0\"/>\n"
      "<object gid=\"\" x=\"1\" y=\"0\"/>\n"
      "<object gid=\" 3 \" x=\"-2\" y=\"+4\"/>\n"
      "</map>");
  ASSERT_EQ(r.maps.size(), 1u);
  EXPECT_EQ(r.maps[0].first, std::nullopt);
  EXPECT_EQ(r.maps[0].second, 2);
  std::vector<Cell> expected{{-2, 4, 3, "<absent>", 5}};
  EXPECT_EQ(r.cells, expected);
  std::vector<std::string> problems{
      "1: <map> \"width\" is not an integer (\"wide\"); the width is not stored",
      "2: <object> \"x\" is not an integer (\"1.5\"); object skipped",
      "3: <object> has no \"x\"; object skipped",
      "4: <object> \"gid\" is not an integer (\"\"); object skipped",
  };
  EXPECT_EQ(r.problems, problems);
}

// A row's y is worked out from the height, so without one the layer has nowhere to go. The object
// brings its own y and is placed all the same.
TEST(LevelFileReader, LayerBeforeAnyMapHeightIsSkipped) {
  Recorder r = Read(
      "<map width=\"2\">\n<layer name=\"Tile Layer 1\">\n<data>\n1,1\n</data>\n</layer>\n"
      "<object gid=\"1\" x=\"0\" y=\"3\"/></map>");
  std::vector<Cell> expected{{0, 3, 1, "<absent>", 7}};
  EXPECT_EQ(r.cells, expected);
  ASSERT_EQ(r.problems.size(), 2u);
  EXPECT_EQ(r.problems[0], "1: <map> has no \"height\"; the height is not stored");
  EXPECT_EQ(r.problems[1], "2: layer \"Tile Layer 1\" skipped: no map height is known before it");
}

TEST(LevelFileReader, TextThatIsNotWellFormedPlacesNothing) {
  const char* cases[] = {
      "",
      "not xml at all",
      "<map width=\"2\" height=\"2\">\n<layer name=\"Tile Layer 1\">\n1,1\n</map>",
      "<map width=\"2\" height=\"2\"><object gid=\"1\" x=\"0\" y=\"0\"></map>",
      "<map width=\"2\" height=\"2\">\n<object gid=\"1\" x=\"0\" y=\"0\"/>\n<object gid=\"1\" x=\"1\" y=\"0\"",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    Recorder r;
    LevelReadResult result = ReadLevelFile(text, r);
    EXPECT_FALSE(result.wellFormed);
    EXPECT_FALSE(result.error.empty());
    EXPECT_GE(result.errorLine, 1);
    EXPECT_TRUE(r.cells.empty());
  }
}

// The number is the gid as the problem line shows it, without the blanks around it. The base is
// what remains once the three flag bits are taken off: 2147483661 - 2147483648 = 13.
struct FlipCase {
  const char* name;
  const char* gid;  // as written, in a layer cell and on a map object
  const char* number;
  const char* base;
};
void PrintTo(const FlipCase& c, std::ostream* os) { *os << c.name; }

class FlippedTiles : public ::testing::TestWithParam<FlipCase> {};

// The flipped cell sits between two plain ones, so the expected cells prove that skipping it
// leaves the 2 in column 2. The problem counts columns from 0, hence "cell 1". The same gid on the
// object must give the same explanation with another beginning.
TEST_P(FlippedTiles, AreSkippedAndNamedAsFlippedInCellsAndObjects) {
  const FlipCase& c = GetParam();
  const std::string gid = c.gid;
  Recorder r = Read("<map width=\"3\" height=\"1\"><layer name=\"Tile Layer 1\">\n<data>\n1," + gid +
                    ",2\n</data>\n</layer>\n<object gid=\"" + gid + "\" x=\"0\" y=\"0\"/></map>");
  std::vector<Cell> expected{{0, -1, 1, "", 3}, {2, -1, 2, "", 3}};
  EXPECT_EQ(r.cells, expected);
  const std::string what = std::string(c.number) + " is gid " + c.base + " flipped or turned in the editor, which levels do not use";
  std::vector<std::string> problems{"3: cell 1 skipped: " + what, "6: <object> \"gid\" " + what + "; object skipped"};
  EXPECT_EQ(r.problems, problems);
}

// Bit 31 flips horizontally, bit 30 vertically, bit 29 turns the tile a quarter.
INSTANTIATE_TEST_SUITE_P(Bits, FlippedTiles,
                         ::testing::Values(FlipCase{"Horizontal", "2147483661", "2147483661", "13"},
                                           FlipCase{"Vertical", "1073741837", "1073741837", "13"},
                                           FlipCase{"Turned", "536870925", "536870925", "13"},
                                           FlipCase{"AllThree", "3758096385", "3758096385", "1"},
                                           FlipCase{"FlagsAlone", "2147483648", "2147483648", "0"},
                                           FlipCase{"Padded", " 1073741825 ", "1073741825", "1"}),
                         [](const ::testing::TestParamInfo<FlipCase>& info) { return std::string(info.param.name); });

// 4294967296 is 2 to the power 32, one past the largest unsigned 32-bit number, so it is not taken
// for a flipped gid and is dropped without a problem line. -2147483648 still fits an int and is
// placed, in column 3.
TEST(LevelFileReader, NumbersPastThirtyTwoBitsAreNoGidsAndNoFlippedTiles) {
  Recorder r = Read(
      "<map width=\"4\" height=\"1\"><layer name=\"Tile Layer 1\">\n<data>\n1,99999999999,4294967296,-2147483648\n"
      "</data>\n</layer></map>");
  std::vector<Cell> expected{{0, -1, 1, "", 3}, {3, -1, -2147483647 - 1, "", 3}};
  EXPECT_EQ(r.cells, expected);
  EXPECT_TRUE(r.problems.empty());
}

// The whole piece must be one decimal number, apart from blanks around it. 2147483648 gives no
// value here, yet the reader names it as flipped in a layer, so that check cannot rest on this
// parser's result. The piece starting with the data tag is the kind that costs a row its first
// cell.
TEST(LevelFileReader, GidPieces) {
  struct Case {
    const char* piece;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"12", 12},          {" 12 ", 12},   {"\t7", 7},      {"+1", 1},
      {"-3", -3},          {"0", 0},       {"", std::nullopt}, {"  ", std::nullopt},
      {"1.5", std::nullopt}, {"12a", std::nullopt}, {"1 2", std::nullopt}, {"-", std::nullopt},
      {"</data>", std::nullopt}, {"<data encoding=\"csv\">4", std::nullopt},
      {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt}, {"99999999999999999999", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLevelInt(c.piece), c.value) << "'" << c.piece << "'";
}

}  // namespace
}  // namespace bb
