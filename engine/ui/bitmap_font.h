#pragma once
// A fixed-cell bitmap font: a PNG sheet of the printable ASCII characters 32..126 in row-major
// cells, with a sidecar JSON ("Sprites/UI/font" is Sprites/UI/font.png + .json):
//   {"cellWidth": 6, "cellHeight": 8, "advance": 6, "lineHeight": 9, "widths": [ ...95 values ]}
// `advance` (default cellWidth) is the pen step; `widths`, when present, gives each character its
// own step (proportional text). Characters outside the range draw as '?'.
// Without a font file the built-in 3x5 font is used, drawn by code.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflection.h"

namespace bb {

class BitmapFont : public Asset {
 public:
  static constexpr int kFirstChar = 32;
  static constexpr int kLastChar = 126;

  std::string file;  // PNG relative to the content root; empty for the built-in font
  int cellWidth = 4, cellHeight = 6;
  int lineHeight = 6;
  int columns = 1;                 // cells per row of the sheet
  std::vector<int> advances;       // per character, kFirstChar..kLastChar

  int Advance(char c) const;
  // Pixel rect of a character's cell in the sheet (origin top-left).
  Rect GlyphRect(char c) const;
  bool builtIn() const { return file.empty(); }

  // The font used when a Text names none: Sprites/UI/font when the content has it, else built-in.
  static const BitmapFont* Default();
  static const BitmapFont* BuiltIn();
  // The built-in font's sheet as a fresh RGBA surface (white glyphs on transparency); the caller
  // owns it. Returns an SDL_Surface*.
  static void* MakeBuiltInSurface();

  static std::unique_ptr<Asset> LoadFromContent(const std::string& path);
};

}  // namespace bb
