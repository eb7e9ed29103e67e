// The shipped font's shapes, read from its sheet: the letters small type confuses stay apart,
// the lower case that descends does (and only that), and every glyph fits its own pen step.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/platform/application.h"
#include "engine/ui/bitmap_font.h"

namespace bb::test {
namespace {

// Loads the shipped font and its sheet as pixels, so the tests can look at each glyph's ink
// through the same cell rectangles the font hands out.
class FontSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _saved = Application::dataPath();
    Application::SetDataPath(BB_CONTENT_DIR);
    // Emptied after the path changes, so the default font is read from the shipped content and not
    // kept from an earlier test.
    Resources::UnloadAll();
    font = BitmapFont::Default();
    // The built-in font would have no place in these checks, so falling back to it fails here.
    ASSERT_FALSE(font->builtIn());
    SDL_Surface* loaded = IMG_Load((std::string(BB_CONTENT_DIR) + "/" + font->file).c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which Ink relies
    // on to find alpha at offset 3.
    sheet = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(sheet, nullptr);
  }
  void TearDown() override {
    // Still null when SetUp stopped early, as TearDown runs even then.
    if (sheet) SDL_FreeSurface(sheet);
    Resources::UnloadAll();
    Application::SetDataPath(_saved);
  }
  // The cell's ink, row by row.
  std::vector<std::vector<bool>> Ink(char c) const {
    // A pixel is ink when its alpha is over 127. Rows are stepped by the surface's pitch, since
    // they may be padded beyond width * 4.
    Rect r = font->GlyphRect(c);
    std::vector<std::vector<bool>> out(size_t(r.height), std::vector<bool>(size_t(r.width)));
    const auto* px = static_cast<const Uint8*>(sheet->pixels);
    for (int y = 0; y < int(r.height); ++y)
      for (int x = 0; x < int(r.width); ++x)
        out[size_t(y)][size_t(x)] = px[(int(r.y) + y) * sheet->pitch + (int(r.x) + x) * 4 + 3] > 127;
    return out;
  }
  // Counts the pixels inked in one glyph and not the other. Both cells must be the same size, as b
  // is indexed by a's bounds.
  int Differences(char a, char b) const {
    auto ia = Ink(a), ib = Ink(b);
    int n = 0;
    for (size_t y = 0; y < ia.size(); ++y)
      for (size_t x = 0; x < ia[y].size(); ++x) n += ia[y][x] != ib[y][x];
    return n;
  }
  // Any ink from row 8 down counts; rows are numbered from 0, so the blank row and the capitals
  // take 0 to 7.
  bool Descends(char c) const {
    auto ink = Ink(c);
    for (size_t y = kBaselineRow; y < ink.size(); ++y)
      for (bool b : ink[y])
        if (b) return true;
    return false;
  }
  static constexpr size_t kBaselineRow = 8;  // a blank row, seven of capital height, then descenders

  const BitmapFont* font = nullptr;
  SDL_Surface* sheet = nullptr;
  std::string _saved;
};

TEST_F(FontSheetTest, ThePairsSmallTypeConfusesDifferByAStroke) {
  const char* pairs[] = {"MN", "mn", "sz", "uy", "08", "0O", "8B", ",.", "il", "1l", "5S", "2Z", "rn", "vy"};
  for (const char* p : pairs) {
    SCOPED_TRACE(p);
    EXPECT_GE(Differences(p[0], p[1]), 3);
  }
}

TEST_F(FontSheetTest, OnlyTheDescendingLowerCaseGoesBelowTheLine) {
  for (char c = 'a'; c <= 'z'; ++c) {
    SCOPED_TRACE(std::string(1, c));
    // Compares both ways: a "g" that stays on the line fails just as an "a" that drops below it
    // does.
    EXPECT_EQ(Descends(c), std::string("gjpqy").find(c) != std::string::npos);
  }
  EXPECT_TRUE(Descends(',')) << "the comma's tail";
  EXPECT_FALSE(Descends('.'));
}

TEST_F(FontSheetTest, EveryGlyphFitsItsPenStep) {
  for (int code = BitmapFont::kFirstChar; code <= BitmapFont::kLastChar; ++code) {
    const char c = static_cast<char>(code);
    SCOPED_TRACE(std::string(1, c));
    auto ink = Ink(c);
    // The last inked column, so the ink is right + 1 wide: columns 0 to 4 need a step of at least
    // 5. A blank glyph stays at -1 and counts as width 0.
    int right = -1;
    for (const auto& row : ink)
      for (size_t x = 0; x < row.size(); ++x)
        if (row[x]) right = std::max(right, int(x));
    EXPECT_LE(right + 1, font->Advance(c)) << "the ink reaches into the next character";
    EXPECT_FALSE(!ink.empty() && std::find(ink[0].begin(), ink[0].end(), true) != ink[0].end())
        << "the top row stays blank, above the capitals";
  }
}

}  // namespace
}  // namespace bb::test
