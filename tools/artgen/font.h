#pragma once
// The game's bitmap font and a helper that sets short texts (titles, editor labels) with it.
#include <string>

#include "tools/artgen/image.h"

namespace artgen {

constexpr int kFontCellWidth = 8, kFontCellHeight = 10;
constexpr int kFontLineHeight = 10;

// Glyph pixel (x from the left, y from the capital line; rows 7 and 8 descend).
bool GlyphBit(char c, int x, int y);
int GlyphWidth(char c);
// Pen step: the glyph and one pixel of space; a space is three pixels.
int GlyphAdvance(char c);
// One cell of the font sheet: the glyph at (1, 1), ink only.
Image FontCell(char c, Rgba ink);
// Text with the font's own pen steps, every pixel scaled, with an outline.
Image RenderText(const std::string& text, int scale, Rgba ink, Rgba outline);

}  // namespace artgen
