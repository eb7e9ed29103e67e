/*
 * Supplies the pixel fonts that text is measured and drawn with: either glyphs coded here or a PNG
 * sheet with JSON metrics. Default() tries the content's font and falls back to BuiltIn() when
 * that is absent or does not load. Both kinds answer Advance() and GlyphRect() from the same
 * fields, so a drawer only has to choose the texture. MakeBuiltInSurface() paints the built-in
 * sheet with the cell size and column count that BuiltIn() declares, so those numbers must change
 * together.
 */
#include "engine/ui/bitmap_font.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "engine/platform/json_text.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"

namespace bb {

using json = nlohmann::json;
namespace {

// The built-in font: 3x5 glyphs in 4x6 cells, one row of 3 bits (left bit first) per line.
// Lower case shares the capitals' shapes.
constexpr unsigned char kGlyphs[][5] = {
    {0, 0, 0, 0, 0}, {2, 2, 2, 0, 2}, {5, 5, 0, 0, 0}, {5, 7, 5, 7, 5},  //  !"#
    {3, 6, 2, 3, 6}, {5, 1, 2, 4, 5}, {2, 5, 2, 5, 3}, {2, 2, 0, 0, 0},  // $%&'
    {1, 2, 2, 2, 1}, {4, 2, 2, 2, 4}, {0, 5, 2, 5, 0}, {0, 2, 7, 2, 0},  // ()*+
    {0, 0, 0, 2, 4}, {0, 0, 7, 0, 0}, {0, 0, 0, 0, 2}, {1, 1, 2, 4, 4},  // ,-./
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7},  // 0123
    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2},  // 4567
    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {0, 2, 0, 2, 0}, {0, 2, 0, 2, 4},  // 89:;
    {1, 2, 4, 2, 1}, {0, 7, 0, 7, 0}, {4, 2, 1, 2, 4}, {7, 1, 3, 0, 2},  // <=>?
    {2, 5, 7, 4, 3}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3},  // @ABC
    {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4}, {3, 4, 5, 5, 3},  // DEFG
    {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2}, {5, 5, 6, 5, 5},  // HIJK
    {4, 4, 4, 4, 7}, {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2},  // LMNO
    {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5}, {3, 4, 2, 1, 6},  // PQRS
    {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5},  // TUVW
    {5, 5, 2, 5, 5}, {5, 5, 2, 2, 2}, {7, 1, 2, 4, 7}, {3, 2, 2, 2, 3},  // XYZ[
    {4, 4, 2, 1, 1}, {6, 2, 2, 2, 6}, {2, 5, 0, 0, 0}, {0, 0, 0, 0, 7},  // \]^_
    {4, 2, 0, 0, 0},                                                     // `
};
// Used both to paint the sheet and to look cells up; if the two disagreed, GlyphRect() would cut
// out the wrong glyphs.
constexpr int kBuiltInColumns = 16;

// The table ends at 96, so 'a' (97) is first moved to 'A' (65) and found at index 33, while the
// four signs after 'z' have static arrays of their own. The returned pointer stays valid for the
// whole run.
const unsigned char* BuiltInGlyph(int code) {
  if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
  if (code >= 32 && code <= 96) return kGlyphs[code - 32];
  switch (code) {
    case '{': { static const unsigned char g[5] = {3, 2, 6, 2, 3}; return g; }
    case '|': { static const unsigned char g[5] = {2, 2, 2, 2, 2}; return g; }
    case '}': { static const unsigned char g[5] = {6, 2, 3, 2, 6}; return g; }
    case '~': { static const unsigned char g[5] = {0, 0, 3, 6, 0}; return g; }
    default: return kGlyphs['?' - 32];
  }
}

int Index(char c) {
  // A char may be signed, so byte 0xE9 could arrive as -23; the cast makes it 233, which is out of
  // range and becomes '?', index 31. Each byte of a multi-byte UTF-8 character is replaced
  // separately.
  int code = static_cast<unsigned char>(c);
  if (code < BitmapFont::kFirstChar || code > BitmapFont::kLastChar) code = '?';
  return code - BitmapFont::kFirstChar;
}

}  // namespace

int BitmapFont::Advance(char c) const {
  size_t i = size_t(Index(c));
  // A font whose advances were not filled in steps by the cell width.
  return i < advances.size() ? advances[i] : cellWidth;
}

Rect BitmapFont::GlyphRect(char c) const {
  int i = Index(c);
  // Keeps the division below valid when columns is zero. With 16 columns of 4x6 cells, 'A' has
  // index 33, so it lies in column 1, row 2, at pixel (4, 12).
  int cols = columns > 0 ? columns : 1;
  return {float((i % cols) * cellWidth), float((i / cols) * cellHeight), float(cellWidth), float(cellHeight)};
}

const BitmapFont* BitmapFont::BuiltIn() {
  // Built on the first call and shared from then on. Its file stays empty, which is what builtIn()
  // tests.
  static const BitmapFont font = [] {
    BitmapFont f;
    f.cellWidth = 4;
    f.cellHeight = 6;
    f.lineHeight = 6;
    f.columns = kBuiltInColumns;
    f.advances.assign(kLastChar - kFirstChar + 1, 4);
    return f;
  }();
  return &font;
}

const BitmapFont* BitmapFont::Default() {
  static std::string checkedRoot;
  static bool present = false;
  std::string root = Resources::ContentPath("");
  // The disk is checked again only when the content root changes, so a font.png added later under
  // the same root goes unnoticed.
  if (root != checkedRoot) {
    checkedRoot = root;
    present = std::filesystem::exists(Resources::ContentPath("Sprites/UI/font.png"));
  }
  if (present)
    if (auto* f = Resources::Load<BitmapFont>("Sprites/UI/font")) return f;
  return BuiltIn();
}

void* BitmapFont::MakeBuiltInSurface() {
  // Rounds up to whole rows: (126 - 32 + 16) / 16 = 6, which makes a 64x36 surface whose last cell
  // stays empty.
  int rows = (kLastChar - kFirstChar + kBuiltInColumns) / kBuiltInColumns;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kBuiltInColumns * 4, rows * 6, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  Uint32 ink = SDL_MapRGBA(s->format, 255, 255, 255, 255);
  for (int code = kFirstChar; code <= kLastChar; ++code) {
    const unsigned char* g = BuiltInGlyph(code);
    int i = code - kFirstChar;
    int ox = (i % kBuiltInColumns) * 4, oy = (i / kBuiltInColumns) * 6;
    // Bit 4 is the left pixel, so a row of 6 (binary 110) inks x 0 and 1. The fourth column and
    // sixth row of a cell stay transparent and form the gap between letters and lines.
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 3; ++x)
        if (g[y] & (4 >> x)) {
          SDL_Rect px{ox + x, oy + y, 1, 1};
          SDL_FillRect(s, &px, ink);
        }
  }
  return s;
}

std::unique_ptr<Asset> BitmapFont::LoadFromContent(const std::string& path) {
  auto font = std::make_unique<BitmapFont>();
  font->file = path + ".png";
  int w = 0, h = 0;
  if (!ReadPngSize(Resources::ContentPath(font->file), w, h)) {
    Log::Error("font '" + path + "': no PNG picture at " + font->file);
    return nullptr;
  }
  std::string rel = path + ".json";
  json j;
  std::string error;
  bool missing = false;
  if (!ReadContentJson(rel, j, &error, &missing)) {
    Log::Error(missing ? "font '" + path + "': no sidecar " + rel + " with the cell size" : error);
    return nullptr;
  }
  try {
    font->cellWidth = j.value("cellWidth", 0);
    font->cellHeight = j.value("cellHeight", 0);
    // Must come before the divisions below. A missing key reads as 0 and is reported here too.
    if (font->cellWidth <= 0 || font->cellHeight <= 0) throw LoadError("cellWidth and cellHeight must be positive");
    // Partial cells at the right and bottom edges do not count: a 96x48 sheet of 6x8 cells gives
    // 16 columns and 96 cells, just enough.
    font->columns = w / font->cellWidth;
    int cells = font->columns * (h / font->cellHeight);
    if (cells < kLastChar - kFirstChar + 1) throw LoadError("the sheet holds fewer than the 95 characters 32..126");
    font->lineHeight = j.value("lineHeight", font->cellHeight);
    int advance = j.value("advance", font->cellWidth);
    font->advances.assign(kLastChar - kFirstChar + 1, advance);
    // The length check keeps the indexing below in range. A value of the wrong type throws from
    // the JSON library into the same catch, so a half-read font is not returned.
    if (auto widths = j.find("widths"); widths != j.end()) {
      if (!widths->is_array() || widths->size() != font->advances.size())
        throw LoadError("\"widths\" must list 95 values, one per character 32..126");
      for (size_t i = 0; i < font->advances.size(); ++i) font->advances[i] = (*widths)[i].get<int>();
    }
  } catch (const std::exception& e) {
    Log::Error(rel + ": " + e.what());
    return nullptr;
  }
  return font;
}

BB_REGISTER_TYPES { Resources::RegisterAssetLoader(typeid(BitmapFont), &BitmapFont::LoadFromContent); }

}  // namespace bb
