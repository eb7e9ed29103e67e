// The bitmap font, drawn here pixel by pixel: ASCII 32..126 in 8x10 cells (16 a row), ink only,
// white so a Text tints it. A glyph is at most 5 pixels wide; the rows are one blank row, seven
// rows of capital height (lower case is five rows tall, from the third), and two rows of
// descender for g, j, p, q, y and the comma's tail. The shapes are chosen so that the pairs
// players misread in small type stay apart: M/N (M's middle dips, N's runs corner to corner),
// m/n (three legs against two), s/z, u/y (y descends), 0/8/O (a slashed zero, a pinched eight,
// a round O). A drop shadow is the Text's own, so dark ink on a light panel stays crisp.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tools/artgen/font.h"

namespace artgen {

namespace {

// Each glyph: rows from the capital line down, '/' between rows, '#' ink. Rows not given are
// empty; row 7 and 8 are below the baseline.
struct GlyphArt {
  char c;
  const char* rows;
};

constexpr GlyphArt kArt[] = {
    {' ', ""},
    {'!', "#/#/#/#/#//#"},
    {'"', "#.#/#.#"},
    {'#', "/.#.#./#####/.#.#./#####/.#.#."},
    {'$', "..#../.####/#.#../.###./..#.#/####./..#.."},
    {'%', "##..#/##.#./...#./..#../.#.../.#.##/#..##"},
    {'&', ".##../#..#./#.#../.#.../#.#.#/#..#./.##.#"},
    {'\'', "#/#"},
    {'(', "..#/.#./#../#../#../.#./..#"},
    {')', "#../.#./..#/..#/..#/.#./#.."},
    {'*', "/#.#/.#./###/.#./#.#"},
    {'+', "/..#../..#../#####/..#../..#.."},
    {',', "/////.#/.#/#."},
    {'-', "////####"},
    {'.', "//////#"},
    {'/', "....#/...#./...#./..#../.#.../.#.../#...."},
    {'0', ".###./#...#/#..##/#.#.#/##..#/#...#/.###."},
    {'1', "..#../.##../..#../..#../..#../..#../.###."},
    {'2', ".###./#...#/....#/...#./..#../.#.../#####"},
    {'3', "#####/...#./..#../...#./....#/#...#/.###."},
    {'4', "...#./..##./.#.#./#..#./#####/...#./...#."},
    {'5', "#####/#..../####./....#/....#/#...#/.###."},
    {'6', "..##./.#.../#..../####./#...#/#...#/.###."},
    {'7', "#####/....#/...#./..#../.#.../.#.../.#..."},
    {'8', ".###./#...#/#...#/.###./#...#/#...#/.###."},
    {'9', ".###./#...#/#...#/.####/....#/...#./.##.."},
    {':', "//#///#"},
    {';', "//.#///.#/#."},
    {'<', "/...#/..#./.#../..#./...#"},
    {'=', "//####//####"},
    {'>', "/#.../.#../..#./.#../#..."},
    {'?', ".###./#...#/....#/...#./..#..//..#.."},
    {'@', ".###./#...#/#.###/#.#.#/#.###/#..../.####"},
    {'A', ".###./#...#/#...#/#####/#...#/#...#/#...#"},
    {'B', "####./#...#/#...#/####./#...#/#...#/####."},
    {'C', ".###./#...#/#..../#..../#..../#...#/.###."},
    {'D', "####./#...#/#...#/#...#/#...#/#...#/####."},
    {'E', "#####/#..../#..../####./#..../#..../#####"},
    {'F', "#####/#..../#..../####./#..../#..../#...."},
    {'G', ".###./#...#/#..../#.###/#...#/#...#/.####"},
    {'H', "#...#/#...#/#...#/#####/#...#/#...#/#...#"},
    {'I', "###/.#./.#./.#./.#./.#./###"},
    {'J', "..###/...#./...#./...#./...#./#..#./.##.."},
    {'K', "#...#/#..#./#.#../##.../#.#../#..#./#...#"},
    {'L', "#..../#..../#..../#..../#..../#..../#####"},
    {'M', "#...#/##.##/#.#.#/#.#.#/#...#/#...#/#...#"},
    {'N', "#...#/#...#/##..#/#.#.#/#..##/#...#/#...#"},
    {'O', ".###./#...#/#...#/#...#/#...#/#...#/.###."},
    {'P', "####./#...#/#...#/####./#..../#..../#...."},
    {'Q', ".###./#...#/#...#/#...#/#.#.#/#..#./.##.#"},
    {'R', "####./#...#/#...#/####./#.#../#..#./#...#"},
    {'S', ".####/#..../#..../.###./....#/....#/####."},
    {'T', "#####/..#../..#../..#../..#../..#../..#.."},
    {'U', "#...#/#...#/#...#/#...#/#...#/#...#/.###."},
    {'V', "#...#/#...#/#...#/#...#/.#.#./.#.#./..#.."},
    {'W', "#...#/#...#/#...#/#.#.#/#.#.#/##.##/#...#"},
    {'X', "#...#/#...#/.#.#./..#../.#.#./#...#/#...#"},
    {'Y', "#...#/#...#/.#.#./..#../..#../..#../..#.."},
    {'Z', "#####/....#/...#./..#../.#.../#..../#####"},
    {'[', "###/#../#../#../#../#../###"},
    {'\\', "#..../.#.../.#.../..#../...#./...#./....#"},
    {']', "###/..#/..#/..#/..#/..#/###"},
    {'^', "..#../.#.#./#...#"},
    {'_', "////////#####"},
    {'`', "#./.#"},
    {'a', "//.###./....#/.####/#...#/.####"},
    {'b', "#..../#..../####./#...#/#...#/#...#/####."},
    {'c', "//.###/#.../#.../#.../.###"},
    {'d', "....#/....#/.####/#...#/#...#/#...#/.####"},
    {'e', "//.###./#...#/#####/#..../.####"},
    {'f', "..##/.#../###./.#../.#../.#../.#.."},
    {'g', "//.####/#...#/#...#/#...#/.####/....#/.###."},
    {'h', "#..../#..../####./#...#/#...#/#...#/#...#"},
    {'i', ".#./.../##./.#./.#./.#./###"},
    {'j', "...#/..../..##/...#/...#/...#/...#/#..#/.##."},
    {'k', "#.../#.../#..#/#.#./##../#.#./#..#"},
    {'l', "##./.#./.#./.#./.#./.#./###"},
    {'m', "//####./#.#.#/#.#.#/#.#.#/#.#.#"},
    {'n', "//###./#..#/#..#/#..#/#..#"},
    {'o', "//.##./#..#/#..#/#..#/.##."},
    {'p', "//###./#..#/#..#/#..#/###./#.../#..."},
    {'q', "//.###/#..#/#..#/#..#/.###/...#/...#"},
    {'r', "//#.##/##../#.../#.../#..."},
    {'s', "//.###/#.../.##./...#/###."},
    {'t', ".#../.#../###./.#../.#../.#../..##"},
    {'u', "//#..#/#..#/#..#/#..#/.###"},
    {'v', "//#...#/#...#/.#.#./.#.#./..#.."},
    {'w', "//#...#/#.#.#/#.#.#/#.#.#/.#.#."},
    {'x', "//#...#/.#.#./..#../.#.#./#...#"},
    {'y', "//#..#/#..#/#..#/#..#/.###/...#/###."},
    {'z', "//####/...#/.##./#.../####"},
    {'{', "..##/.#../.#../#.../.#../.#../..##"},
    {'|', "#/#/#/#/#/#/#/#/#"},
    {'}', "##../..#./..#./...#/..#./..#./##.."},
    {'~', "///.##.#/#.##."},
};
static_assert(sizeof(kArt) / sizeof(kArt[0]) == 95, "one glyph for each of ASCII 32..126");

constexpr int kRows = 9;  // capital height 7 + descender 2
constexpr int kTop = 1;   // blank rows above the capitals in a cell

// The art unpacked once: a row of booleans per glyph row, and the glyph's width.
struct Glyph {
  std::array<std::array<bool, 8>, kRows> bits{};
  int width = 0;
};

const std::array<Glyph, 95>& Glyphs() {
  static const std::array<Glyph, 95> glyphs = [] {
    std::array<Glyph, 95> out{};
    for (const GlyphArt& art : kArt) {
      Glyph& g = out[static_cast<std::size_t>(art.c - 32)];
      int row = 0, col = 0;
      for (const char* p = art.rows; *p; ++p) {
        if (*p == '/') {
          ++row;
          col = 0;
          continue;
        }
        if (row < kRows && col < 8 && *p == '#') {
          g.bits[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = true;
          g.width = std::max(g.width, col + 1);
        }
        ++col;
      }
    }
    return out;
  }();
  return glyphs;
}

}  // namespace

int GlyphWidth(char c) {
  if (c < 32 || c > 126) return 0;
  return Glyphs()[static_cast<std::size_t>(c - 32)].width;
}

bool GlyphBit(char c, int x, int y) {
  if (c < 32 || c > 126 || x < 0 || x > 7 || y < 0 || y >= kRows) return false;
  return Glyphs()[static_cast<std::size_t>(c - 32)].bits[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

int GlyphAdvance(char c) { return c == ' ' ? 3 : GlyphWidth(c) + 1; }

Image FontCell(char c, Rgba ink) {
  Image cell(kFontCellWidth, kFontCellHeight);
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < 8; ++x)
      if (GlyphBit(c, x, y)) cell.Set(x + 1, y + kTop, ink);
  return cell;
}

Image RenderText(const std::string& text, int scale, Rgba ink, Rgba outline) {
  int width = 0;
  for (char c : text) width += GlyphAdvance(c);
  Image img((width + 2) * scale, (kRows + 2) * scale);
  int pen = 0;
  for (char c : text) {
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < 8; ++x)
        if (GlyphBit(c, x, y)) img.FillRect((1 + pen + x) * scale, (1 + y) * scale, scale, scale, ink);
    pen += GlyphAdvance(c);
  }
  Outline(img, outline, true);
  return img;
}

}  // namespace artgen
