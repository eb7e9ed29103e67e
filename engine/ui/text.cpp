#include "engine/ui/text.h"

namespace bb {

TextLayout LayoutText(const std::string&, const BitmapFont&, int, TextAnchor, const Rect&, bool, int) { return {}; }
const BitmapFont& Text::usedFont() const { return font ? *font : *BitmapFont::Default(); }
TextLayout Text::Layout() const { return {}; }
Vector2 Text::preferredSize() const { return {}; }

}  // namespace bb
