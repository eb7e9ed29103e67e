/*
 * Draws the interface by walking each canvas's object tree and turning canvas rectangles into
 * target pixels. DrawCanvases() makes one Pass per canvas, in drawing order, with that canvas's
 * scale and the focused button. DrawTree() then recurses, painting an object before its children
 * so that later drawing covers earlier. Rectangles stay in canvas pixels with y up until
 * ToTarget() flips and rounds them.
 */
#include "engine/ui/canvas_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/draw_context.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace bb {
namespace {

// State for drawing one canvas; focused is null when no active button has the focus.
struct Pass {
  DrawContext& ctx;
  float scale;  // view pixels per canvas pixel
  float viewHeight;
  const Button* focused;
  int drawn = 0;

  // Canvas pixels (y up) to target pixels (y down).
  Rect ToTarget(const Rect& r) const {
    // Rounds the edges rather than the size, so neighbours share an edge without a gap or overlap.
    // At scale 1.5, boxes at x 1 and 2, each 1 wide, become 2..3 and 3..5.
    float x0 = std::round(r.x * scale), x1 = std::round(r.xMax() * scale);
    // The top edge comes from yMax because y is flipped: in a 180 high view at scale 1, a box with
    // y 10 and height 20 covers 150 to 170.
    float y0 = std::round(viewHeight - r.yMax() * scale), y1 = std::round(viewHeight - r.y * scale);
    return {x0, y0, x1 - x0, y1 - y0};
  }

  void DrawImage(const Image& img, GameObject* go) {
    Rect box = RectTransform::CanvasRectOf(go);
    Vector2 pivot{0.5f, 0.5f};
    if (auto* rt = go->GetComponent<RectTransform>()) pivot = rt->pivot;
    // The Transform turns and scales the drawing about the pivot.
    Vector3 s = go->transform->lossyScale();
    float angle = go->transform->eulerAngles().z;
    // The pivot point stays fixed while the size scales. A 100x20 box at the origin with a central
    // pivot and scale 2 has it at (50, 10) and becomes 200x40 starting at (-50, -10).
    Vector2 at{box.x + pivot.x * box.width, box.y + pivot.y * box.height};
    float w = box.width * std::fabs(s.x), h = box.height * std::fabs(s.y);
    if (img.sprite && img.preserveAspect && img.sprite->rect.width > 0 && img.sprite->rect.height > 0) {
      // The smaller ratio makes the whole sprite fit. A 16x16 sprite in a 100x20 box gets k =
      // min(6.25, 1.25) and is drawn 20x20.
      float k = std::min(w / img.sprite->rect.width, h / img.sprite->rect.height);
      float nw = img.sprite->rect.width * k, nh = img.sprite->rect.height * k;
      // Shifts the pivot point so that the smaller picture sits in the middle of the box whatever
      // the pivot is. With pivot x 0 and 80 spare pixels the shift is 40; with 0.5 it is 0.
      at = {at.x + (0.5f - pivot.x) * (w - nw), at.y + (0.5f - pivot.y) * (h - nh)};
      w = nw, h = nh;
    }
    Rect r{at.x - pivot.x * w, at.y - pivot.y * h, w, h};
    Rect dest = ToTarget(r);
    Color c = img.drawnColor();
    // Slicing is limited to unrotated images, since the nine parts are drawn as upright
    // rectangles.
    if (img.sprite && img.sliceBorder > 0 && std::fabs(angle) < 1e-4f && !img.preserveAspect) {
      DrawSliced(*img.sprite, r, float(img.sliceBorder), c);
    } else if (img.sprite) {
      // The turning point is measured from the top left of dest, so the pivot's y is inverted, and
      // the angle changes sign because y now goes down.
      Vector2 center{pivot.x * dest.width, (1 - pivot.y) * dest.height};
      double degrees = std::fabs(angle) < 1e-4f ? 0.0 : -double(angle);
      ctx.DrawSprite(*img.sprite, dest, c, degrees, center, s.x < 0, s.y < 0);
    } else {
      ctx.FillRect(dest, c);
    }
    ++drawn;
  }

  // Nine parts of the sprite: source columns and rows split at the border, and the box (canvas
  // pixels) split at the same border, shrunk when the box is smaller than two borders.
  void DrawSliced(const Sprite& sprite, const Rect& box, float border, Color tint) {
    SDL_Texture* tex = ctx.textures().Get(sprite.file);
    if (!tex) return;
    const Rect& s = sprite.rect;
    // The border is at most half the sprite: for an 8 pixel wide sprite a border of 5 becomes 4,
    // the middle column is empty, and the size test in the loop skips it.
    const float bs = std::min({border, s.width / 2, s.height / 2});
    const float bx = std::min(bs, box.width / 2), by = std::min(bs, box.height / 2);
    const float sx[4] = {s.x, s.x + bs, s.xMax() - bs, s.xMax()};
    const float sy[4] = {s.y, s.y + bs, s.yMax() - bs, s.yMax()};  // top to bottom in the picture
    const float dx[4] = {box.x, box.x + bx, box.xMax() - bx, box.xMax()};
    const float dy[4] = {box.yMax(), box.yMax() - by, box.y + by, box.y};  // canvas y goes up
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
        Rect dst = ToTarget({dx[col], dy[row + 1], dx[col + 1] - dx[col], dy[row] - dy[row + 1]});
        if (src.width > 0 && src.height > 0 && dst.width > 0 && dst.height > 0) ctx.DrawTexturePart(tex, src, dst, tint);
      }
  }

  void DrawText(const Text& text, GameObject* go) {
    const BitmapFont& font = text.usedFont();
    SDL_Texture* tex = font.builtIn()
                           ? ctx.textures().GetGenerated("<built-in font>",
                                                         [] { return static_cast<SDL_Surface*>(BitmapFont::MakeBuiltInSurface()); })
                           : ctx.textures().Get(font.file);
    if (!tex) return;
    TextLayout layout = LayoutText(text.text, font, text.fontSize, text.alignment, RectTransform::CanvasRectOf(go),
                                   text.wrap, text.lineSpacing);
    // Outline and shadow are offset by the font size in canvas pixels, at least 1: a text of
    // fontSize 2 has its copies shifted by 2.
    const float d = static_cast<float>(std::max(1, text.fontSize));
    auto drawAt = [&](Vector2 o, Color c) {
      for (const GlyphPlacement& g : layout.glyphs)
        ctx.DrawTexturePart(tex, font.GlyphRect(g.c), ToTarget(Rect{g.rect.x + o.x, g.rect.y + o.y, g.rect.width, g.rect.height}), c);
    };
    // Eight shifted copies go down first, so that the text drawn last covers their middle and only
    // the rim shows.
    if (text.outline) {
      const Vector2 around[8] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-d, -d}, {d, -d}, {-d, d}, {d, d}};
      for (const Vector2& o : around) drawAt(o, text.outlineColor);
    }
    // Falls to the lower right, as canvas y goes up. The alphas multiply, so a text faded to 0.5
    // with a shadow of 0.5 casts one of 0.25 and both fade out together.
    if (text.shadow && !font.builtIn()) drawAt({d, -d}, Color{text.shadowColor.r, text.shadowColor.g, text.shadowColor.b,
                                                              text.shadowColor.a * text.color.a});
    for (const GlyphPlacement& g : layout.glyphs) ctx.DrawTexturePart(tex, font.GlyphRect(g.c), ToTarget(g.rect), text.color);
    ++drawn;
  }

  // A frame around the focused button, drawn right after its own drawing so that whatever is shown
  // over it (a dialog) covers the frame as well.
  void DrawFocusFrame(GameObject* go) {
    Rect r = ToTarget(RectTransform::CanvasRectOf(go));
    const float t = std::max(1.0f, std::round(scale));  // one canvas pixel
    const Color outer{0.13f, 0.08f, 0.12f, 1}, inner{1.0f, 0.85f, 0.29f, 1};
    for (int ring = 0; ring < 2; ++ring) {
      // Both rings lie outside the button: at scale 3 the outer one covers 6 to 3 pixels beyond
      // its edge and the inner one the last 3, so the button itself is not painted over.
      float o = t * (2 - ring);
      Rect f{r.x - o, r.y - o, r.width + 2 * o, r.height + 2 * o};
      Color c = ring == 0 ? outer : inner;
      ctx.FillRect({f.x, f.y, f.width, t}, c);
      ctx.FillRect({f.x, f.y + f.height - t, f.width, t}, c);
      ctx.FillRect({f.x, f.y, t, f.height}, c);
      ctx.FillRect({f.x + f.width - t, f.y, t, f.height}, c);
    }
  }

  void DrawTree(GameObject* go) {
    // An inactive object hides its whole subtree, whereas a disabled Image or Text hides only
    // itself.
    if (!go->activeInHierarchy()) return;
    if (auto* img = go->GetComponent<Image>(); img && img->enabled()) DrawImage(*img, go);
    if (auto* txt = go->GetComponent<Text>(); txt && txt->enabled() && !txt->text.empty()) DrawText(*txt, go);
    // A nested canvas is drawn in its own turn.
    for (Transform* child : go->transform->children())
      if (!child->gameObject->GetComponent<Canvas>()) DrawTree(child->gameObject);
    // Comes after the children, so they cannot cover the frame, but before later siblings, which
    // can.
    if (focused && go == focused->gameObject && focused->focusFrame && !focused->focusMark) DrawFocusFrame(go);
  }
};

}  // namespace

int DrawCanvases(DrawContext& ctx) {
  int drawn = 0;
  for (Canvas* canvas : Canvas::ordered()) {
    Pass pass{ctx, canvas->scaleFactor(), float(Screen::height()), EventSystem::Get().currentSelected()};
    pass.DrawTree(canvas->gameObject);
    drawn += pass.drawn;
  }
  return drawn;
}

namespace {
// Linked whole, the engine library runs this before main: every render system draws the canvases.
[[maybe_unused]] const bool kRegistered = (RenderSystem::SetOverlayDrawer(&DrawCanvases), true);
}  // namespace

}  // namespace bb
