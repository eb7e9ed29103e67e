/*
 * Checks where glyphs land when text is laid out, wrapped, scaled or shortened, and which font
 * sheet supplies them. The layout tests measure with the built-in font, so the expected numbers
 * follow from its 4 x 6 cells, with y growing upwards from the box's bottom edge. The font file
 * tests instead switch the process-wide data path and look at what gets loaded, so they share a
 * fixture that puts the path back.
 */
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/ui/bitmap_font.h"
#include "engine/ui/text.h"

namespace bb::test {
namespace {

// The built-in font: 3x5 glyphs in 4x6 cells, a 4-pixel step, 6-pixel lines.
const BitmapFont& Font() { return *BitmapFont::BuiltIn(); }

struct AlignCase {
  TextAnchor anchor;
  float firstX, firstY;  // the first glyph's cell, bottom-left, in canvas pixels
};

TEST(TextLayout, AlignmentPlacesTheBlockInItsBox) {
  // "AB" is 8 pixels wide and 6 high, in a 100 x 40 box at (10, 20).
  const Rect box{10, 20, 100, 40};
  // The text's 8 x 6 block leaves 92 pixels spare across and 34 up: centred x is 10 + 92 / 2 = 56,
  // right x is 10 + 92 = 102, middle y is 20 + 34 / 2 = 37 and upper y is 20 + 34 = 54.
  const AlignCase cases[] = {
      {TextAnchor::UpperLeft, 10, 54},   {TextAnchor::UpperCenter, 56, 54},  {TextAnchor::UpperRight, 102, 54},
      {TextAnchor::MiddleLeft, 10, 37},  {TextAnchor::MiddleCenter, 56, 37}, {TextAnchor::MiddleRight, 102, 37},
      {TextAnchor::LowerLeft, 10, 20},   {TextAnchor::LowerCenter, 56, 20},  {TextAnchor::LowerRight, 102, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    TextLayout l = LayoutText("AB", Font(), 1, c.anchor, box, false);
    // An assertion, since the checks below index both glyphs.
    ASSERT_EQ(l.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(l.glyphs[0].rect.x, c.firstX);
    EXPECT_FLOAT_EQ(l.glyphs[0].rect.y, c.firstY);
    EXPECT_FLOAT_EQ(l.glyphs[1].rect.x, c.firstX + 4);
    EXPECT_FLOAT_EQ(l.width, 8);
    EXPECT_FLOAT_EQ(l.height, 6);
  }
}

TEST(TextLayout, LinesBreakAtNewlinesAndEachLineIsAlignedOnItsOwn) {
  TextLayout l = LayoutText("x3\n300 s", Font(), 1, TextAnchor::UpperRight, {0, 0, 40, 20}, false);
  ASSERT_EQ(l.lines, (std::vector<std::string>{"x3", "300 s"}));
  ASSERT_EQ(l.glyphs.size(), 6u);  // spaces take room but draw nothing
  EXPECT_EQ(l.glyphs[0].c, 'x');
  // "x3" is 8 pixels wide, so it starts at 40 - 8 = 32, while the 20-pixel "300 s" starts at 20.
  EXPECT_FLOAT_EQ(l.glyphs[0].rect.x, 32);
  EXPECT_FLOAT_EQ(l.glyphs[0].rect.y, 14);
  EXPECT_EQ(l.glyphs[2].c, '3');
  EXPECT_FLOAT_EQ(l.glyphs[2].rect.x, 20);
  EXPECT_FLOAT_EQ(l.glyphs[2].rect.y, 8);
  EXPECT_EQ(l.glyphs[5].c, 's');
  // The undrawn space still advances the pen: 's' is the fifth character, at 20 + 4 * 4 = 36.
  EXPECT_FLOAT_EQ(l.glyphs[5].rect.x, 36);
  EXPECT_FLOAT_EQ(l.height, 12);
  // Extra spacing between lines, not after the last.
  TextLayout spaced = LayoutText("a\nb", Font(), 1, TextAnchor::LowerLeft, {0, 0, 40, 20}, false, 2);
  // Two 6-pixel lines and one gap of 2 make 14, which puts the first line's bottom at 14 - 6 = 8.
  EXPECT_FLOAT_EQ(spaced.height, 14);
  EXPECT_FLOAT_EQ(spaced.glyphs[0].rect.y, 8);
  EXPECT_FLOAT_EQ(spaced.glyphs[1].rect.y, 0);
}

TEST(TextLayout, WrappingMovesWholeWordsToTheNextLine) {
  // 24 pixels hold six characters.
  TextLayout l = LayoutText("TAP TO START NOW", Font(), 1, TextAnchor::UpperLeft, {0, 0, 24, 40}, true);
  // "TAP TO" fills the 24 pixels exactly and still fits; the space at a break belongs to neither
  // line.
  EXPECT_EQ(l.lines, (std::vector<std::string>{"TAP TO", "START", "NOW"}));
  TextLayout longWord = LayoutText("UNBREAKABLE X", Font(), 1, TextAnchor::UpperLeft, {0, 0, 24, 40}, true);
  // A word wider than the box is neither split nor dropped: its 44 pixels overflow on a line of
  // their own.
  EXPECT_EQ(longWord.lines, (std::vector<std::string>{"UNBREAKABLE", "X"}));
  TextLayout off = LayoutText("TAP TO START", Font(), 1, TextAnchor::UpperLeft, {0, 0, 24, 40}, false);
  EXPECT_EQ(off.lines.size(), 1u);
}

TEST(TextLayout, TheScaleMultipliesEveryMeasure) {
  TextLayout l = LayoutText("42", Font(), 3, TextAnchor::LowerLeft, {5, 5, 100, 100}, false);
  ASSERT_EQ(l.glyphs.size(), 2u);
  EXPECT_FLOAT_EQ(l.glyphs[1].rect.x, 5 + 12);
  EXPECT_FLOAT_EQ(l.glyphs[1].rect.width, 12);
  EXPECT_FLOAT_EQ(l.glyphs[1].rect.height, 18);
  EXPECT_FLOAT_EQ(l.width, 24);
  EXPECT_FLOAT_EQ(l.height, 18);
  // A zero or negative size draws at 1x.
  EXPECT_FLOAT_EQ(LayoutText("42", Font(), 0, TextAnchor::LowerLeft, {}, false).width, 8);
}

// The built-in font's 4-pixel steps: "..." is 12 pixels.
TEST(TextLayout, ATextTooLongForItsRoomEndsInAnEllipsis) {
  struct Case {
    const char* text;
    float width;
    const char* fitted;
  };
  // Width divided by 4 gives the characters that fit, three of which go to the dots. At 8 pixels
  // even the dots are too wide, yet they are returned, so a result can exceed its room.
  const Case cases[] = {
      {"PLAYER", 24, "PLAYER"},          // fits exactly
      {"PLAYERONE", 24, "PLA..."},       // 12 pixels of letters and the dots
      {"PLAYER ONE", 28, "PLAY..."},
      {"AB CDEF", 24, "AB..."},          // no space left before the dots
      {"LONGNAME", 8, "..."},            // not one letter fits beside them
      {"", 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FitWithEllipsis(c.text, Font(), c.width), c.fitted);
  }
  // At scale 2 a step is 8 pixels, so 48 pixels hold six characters.
  EXPECT_EQ(FitWithEllipsis("PLAYERONE", Font(), 48, 2), "PLA...") << "the room is in canvas pixels";
}

TEST(TextLayout, CharactersOutsideTheSheetShowAsAQuestionMark) {
  const BitmapFont& f = Font();
  Rect q = f.GlyphRect('?');
  // A tab is code 9, below the sheet's first character, the space at 32.
  Rect odd = f.GlyphRect('\t');
  EXPECT_EQ(odd, q);
  EXPECT_EQ(f.GlyphRect('A'), (Rect{4, 12, 4, 6}));  // code 65: cell 33, row 2, column 1
  // Code 97 is cell 65, which with 16 columns is row 4, column 1, hence y = 4 * 6 = 24.
  EXPECT_EQ(f.GlyphRect('a'), (Rect{4, 24, 4, 6}));  // its own cell (drawn with the capital's shape)
}

class FontFileTest : public ::testing::Test {
 protected:
  void SetUp() override { _saved = Application::dataPath(); }
  void TearDown() override {
    // Loaded resources outlive a test, so they are dropped here along with the changed path.
    Resources::UnloadAll();
    Application::SetDataPath(_saved);
  }
  std::string _saved;
};

TEST_F(FontFileTest, TheGamesFontSheetIsUsedWhenTheContentHasIt) {
  Application::SetDataPath(BB_CONTENT_DIR);
  Resources::UnloadAll();
  const BitmapFont* f = BitmapFont::Default();
  ASSERT_FALSE(f->builtIn());
  EXPECT_EQ(f->file, "Sprites/UI/font.png");
  EXPECT_EQ(f->cellWidth, 8);
  EXPECT_EQ(f->columns, 16);
  EXPECT_EQ(f->cellHeight, 10);
  // Cell 33 again, row 2 and column 1, now measured in 8 x 10 cells.
  EXPECT_EQ(f->GlyphRect('A'), (Rect{8, 20, 8, 10}));
  // Default() must follow the new path without an UnloadAll in between.
  Application::SetDataPath(BB_FIXTURES_DIR "/render/content");
  EXPECT_TRUE(BitmapFont::Default()->builtIn());
}

TEST_F(FontFileTest, ASheetTooSmallForTheCharactersIsRefused) {
  Application::SetDataPath(BB_FIXTURES_DIR "/render/content");
  Log::BeginCapture();
  // These checks don't abort the test, so EndCapture is reached even when one fails.
  EXPECT_EQ(Resources::Load<BitmapFont>("Sprites/Test/tinyfont"), nullptr);
  EXPECT_TRUE(Log::Captured("Sprites/Test/tinyfont.json: the sheet holds fewer than the 95 characters"));
  Log::EndCapture();
}

}  // namespace
}  // namespace bb::test
