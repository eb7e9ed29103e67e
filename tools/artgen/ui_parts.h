#pragma once
// Interface pieces that more than one section draws with: icons and the round button.
#include <string>
#include <vector>

#include "tools/artgen/image.h"

namespace artgen {

Image Heart(bool full);                      // 16x16
Image CoinIcon();                            // 16x16
Image Clock();                               // 16x16
Image StarIcon(bool full, int size = 16);
// A 32x32 round button with a white glyph ('#' cells) in the middle; `pressed` sinks it.
Image RoundButton(const std::vector<std::string>& glyph, Rgba light, Rgba mid, Rgba dark, bool pressed);

}  // namespace artgen
