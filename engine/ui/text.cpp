/*
 * Turns a string into lines and glyph boxes for a bitmap font. Text is split at newlines, wrapped
 * if asked, and only then placed, because vertical alignment needs the height of the whole block.
 * Widths are measured in font pixels and multiplied by the scale when they meet the box.
 * Text::Layout and Text::preferredSize share this one path, so drawing and measuring agree on line
 * height and spacing.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/rect_transform.h"

namespace bb {
namespace {

int LineWidth(const std::string& line, const BitmapFont& font) {
  int w = 0;
  for (char c : line) w += font.Advance(c);
  return w;
}

// Splits a paragraph into lines no wider than `limit` font pixels, breaking at spaces; a word
// longer than the limit keeps a line of its own.
void WrapParagraph(const std::string& para, const BitmapFont& font, float limit, std::vector<std::string>& out) {
  std::string line;
  size_t i = 0;
  // The bound includes para.size() so that the empty word after a trailing space, or of an empty
  // paragraph, still gets its turn; i then becomes size + 1 and ends the loop. Spaces at the start
  // of a paragraph are lost, since an empty line takes the next word without a separator.
  while (i <= para.size()) {
    size_t end = para.find(' ', i);
    if (end == std::string::npos) end = para.size();
    std::string word = para.substr(i, end - i);
    std::string candidate = line.empty() ? word : line + " " + word;
    // The limit is not tested while the line is empty, so an overlong word is accepted instead of
    // pushing an empty line before it.
    if (!line.empty() && float(LineWidth(candidate, font)) > limit) {
      out.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
    i = end + 1;
  }
  out.push_back(line);
}

}  // namespace

TextLayout LayoutText(const std::string& text, const BitmapFont& font, int scale, TextAnchor alignment,
                      const Rect& box, bool wrap, int lineSpacing) {
  TextLayout out;
  scale = std::max(1, scale);
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (wrap) WrapParagraph(para, font, box.width / float(scale), out.lines);
    else out.lines.push_back(para);
    // The test comes after the push, so empty text gives one empty line and a final newline adds
    // another; n below is at least 1.
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  int n = static_cast<int>(out.lines.size());
  float lineStep = float((font.lineHeight + lineSpacing) * scale);
  // Spacing counts only between lines: two lines of height 8 with spacing 2 at scale 2 take 32 + 4
  // = 36 pixels, while lineStep is 20.
  out.height = float(n * font.lineHeight * scale + (n - 1) * lineSpacing * scale);
  int a = static_cast<int>(alignment);
  // Relies on the declaration order of TextAnchor, three per row: MiddleRight is 5, giving column
  // 2 and row 1.
  int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float top = row == 0 ? box.yMax() : row == 1 ? box.y + (box.height + out.height) / 2 : box.y + out.height;
  top = std::round(top);
  for (int li = 0; li < n; ++li) {
    const std::string& line = out.lines[size_t(li)];
    float w = float(LineWidth(line, font) * scale);
    out.width = std::max(out.width, w);
    float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - w) / 2 : box.xMax() - w;
    // Both starting edges are rounded and advances are scaled by an integer, so centring leaves no
    // glyph on half a pixel.
    x = std::round(x);
    float lineTop = top - float(li) * lineStep;
    for (char c : line) {
      // A space gets no glyph but still moves x.
      if (c != ' ')
        out.glyphs.push_back({c, {x, lineTop - float(font.cellHeight * scale), float(font.cellWidth * scale),
                                  float(font.cellHeight * scale)}});
      x += float(font.Advance(c) * scale);
    }
  }
  return out;
}

std::string FitWithEllipsis(const std::string& text, const BitmapFont& font, float width, int scale) {
  const float limit = width / float(std::max(1, scale));
  if (float(LineWidth(text, font)) <= limit) return text;
  const std::string dots = "...";
  // Room left for characters beside the dots: width 100 at scale 2 is 50 font pixels, and dots 6
  // wide leave 44. A negative room stops the loop at the first character, so the dots come back
  // alone even where they are wider than the limit.
  const int room = int(limit) - LineWidth(dots, font);
  std::string cut;
  int used = 0;
  for (char c : text) {
    if (used + font.Advance(c) > room) break;
    used += font.Advance(c);
    cut += c;
  }
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut + dots;
}

int TextWidth(const std::string& text, const BitmapFont& font) { return LineWidth(text, font); }

const BitmapFont& Text::usedFont() const { return font ? *font : *BitmapFont::Default(); }

TextLayout Text::Layout() const {
  return LayoutText(text, usedFont(), fontSize, alignment, RectTransform::CanvasRectOf(gameObject), wrap, lineSpacing);
}

Vector2 Text::preferredSize() const {
  // The empty box is harmless because only the block's size is read, and with wrap off the box has
  // no effect on it.
  TextLayout l = LayoutText(text, usedFont(), fontSize, TextAnchor::UpperLeft, {}, false, lineSpacing);
  return {l.width, l.height};
}

BB_REGISTER_TYPES {
  TypeRegistry::Enum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                  {"UpperCenter", TextAnchor::UpperCenter},
                                  {"UpperRight", TextAnchor::UpperRight},
                                  {"MiddleLeft", TextAnchor::MiddleLeft},
                                  {"MiddleCenter", TextAnchor::MiddleCenter},
                                  {"MiddleRight", TextAnchor::MiddleRight},
                                  {"LowerLeft", TextAnchor::LowerLeft},
                                  {"LowerCenter", TextAnchor::LowerCenter},
                                  {"LowerRight", TextAnchor::LowerRight}});
  TypeRegistry::Component<Text>("Text")
      .Field("text", &Text::text)
      .Field("color", &Text::color)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("font", &Text::font)
      .Field("raycastTarget", &Text::raycastTarget)
      .Field("outline", &Text::outline)
      .Field("outlineColor", &Text::outlineColor)
      .Field("shadow", &Text::shadow)
      .Field("shadowColor", &Text::shadowColor);
}

}  // namespace bb
