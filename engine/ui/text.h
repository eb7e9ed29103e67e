#pragma once
// A line or block of text drawn with a bitmap font, at an integer scale of the font's pixels,
// placed in its RectTransform's box by `alignment`. "\n" starts a new line; with `wrap`, words that
// would cross the box's right edge move to the next line. With `outline` every glyph gets a
// one-font-pixel rim in `outlineColor`, so the text reads over any picture behind it; with `shadow`
// (the default) each glyph is drawn once more one font pixel down and right in `shadowColor`
// first. Dark ink on a light panel turns the shadow off: it would thicken the strokes.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/bitmap_font.h"

namespace bb {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

// One character placed by the layout, in canvas pixels (origin bottom-left, y up).
struct GlyphPlacement {
  char c;
  Rect rect;
};

struct TextLayout {
  std::vector<GlyphPlacement> glyphs;  // printable characters only (spaces are skipped)
  std::vector<std::string> lines;
  float width = 0, height = 0;        // of the whole block
};

// Places `text` inside `box` (canvas pixels) with `font` scaled by `scale` (>= 1).
TextLayout LayoutText(const std::string& text, const BitmapFont& font, int scale, TextAnchor alignment,
                      const Rect& box, bool wrap, int lineSpacing = 0);

// `text` as it fits in `width` canvas pixels on one line at `scale`: whole, or cut with "..." at
// the end (just the dots when not even one character fits beside them).
std::string FitWithEllipsis(const std::string& text, const BitmapFont& font, float width, int scale = 1);
// Font pixels one line of `text` takes (before scaling).
int TextWidth(const std::string& text, const BitmapFont& font);

class Text : public Component {
 public:
  std::string text;
  Color color = Color::white();
  int fontSize = 1;  // integer scale of the font's pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = false;
  int lineSpacing = 0;            // extra pixels between lines, before scaling
  BitmapFont* font = nullptr;     // null: BitmapFont::Default()
  bool raycastTarget = false;
  bool outline = false;
  Color outlineColor{0, 0, 0, 1};
  bool shadow = true;
  Color shadowColor{0.125f, 0.08f, 0.12f, 0.75f};

  const BitmapFont& usedFont() const;
  // Layout in this object's box.
  TextLayout Layout() const;
  // Width and height the text needs on one line per "\n", in canvas pixels.
  Vector2 preferredSize() const;
};

}  // namespace bb
