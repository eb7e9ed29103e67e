#pragma once
// The game's bitmap font and a helper that sets short texts (titles, editor labels) with it.
#include <string>

#include "tools/artgen/image.h"

namespace artgen {

bool GlyphBit(char c, int x, int y);
// One 8x8 cell of the font sheet: glyph at (1,0), shadow one pixel down-right.
Image FontCell(char c, Rgba ink, Rgba shadow);
// Text in 6-pixel steps, every pixel scaled, with an outline.
Image RenderText(const std::string& text, int scale, Rgba ink, Rgba outline);

}  // namespace artgen
