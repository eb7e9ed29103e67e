#include "engine/ui/bitmap_font.h"

namespace bb {

int BitmapFont::Advance(char c) const {
  int i = int(static_cast<unsigned char>(c)) - kFirstChar;
  if (i < 0 || i >= int(advances.size())) return cellWidth;
  return advances[size_t(i)];
}
Rect BitmapFont::GlyphRect(char) const { return {0, 0, float(cellWidth), float(cellHeight)}; }
const BitmapFont* BitmapFont::Default() { return BuiltIn(); }
const BitmapFont* BitmapFont::BuiltIn() {
  static BitmapFont f;
  return &f;
}
void* BitmapFont::MakeBuiltInSurface() { return nullptr; }
std::unique_ptr<Asset> BitmapFont::LoadFromContent(const std::string&) { return nullptr; }

}  // namespace bb
