#include "engine/ui/canvas_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/draw_context.h"
#include "engine/render/screen.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace bb {
namespace {

struct Pass {
  DrawContext& ctx;
  float scale;  // view pixels per canvas pixel
  float viewHeight;
  int drawn = 0;

  // Canvas pixels (y up) to target pixels (y down).
  Rect ToTarget(const Rect& r) const {
    float x0 = std::round(r.x * scale), x1 = std::round(r.xMax() * scale);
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
    Vector2 at{box.x + pivot.x * box.width, box.y + pivot.y * box.height};
    float w = box.width * std::fabs(s.x), h = box.height * std::fabs(s.y);
    if (img.sprite && img.preserveAspect && img.sprite->rect.width > 0 && img.sprite->rect.height > 0) {
      float k = std::min(w / img.sprite->rect.width, h / img.sprite->rect.height);
      float nw = img.sprite->rect.width * k, nh = img.sprite->rect.height * k;
      at = {at.x + (0.5f - pivot.x) * (w - nw), at.y + (0.5f - pivot.y) * (h - nh)};
      w = nw, h = nh;
    }
    Rect r{at.x - pivot.x * w, at.y - pivot.y * h, w, h};
    Rect dest = ToTarget(r);
    Color c = img.drawnColor();
    if (img.sprite && img.sliceBorder > 0 && std::fabs(angle) < 1e-4f && s.x > 0 && s.y > 0) {
      DrawSliced(*img.sprite, r, img.sliceBorder, c);
    } else if (img.sprite) {
      Vector2 center{pivot.x * dest.width, (1 - pivot.y) * dest.height};
      double degrees = std::fabs(angle) < 1e-4f ? 0.0 : -double(angle);
      ctx.DrawSprite(*img.sprite, dest, c, degrees, center, s.x < 0, s.y < 0);
    } else {
      ctx.FillRect(dest, c);
    }
    ++drawn;
  }

  // Nine pieces: corners at one canvas pixel per sprite pixel, edges stretched along, the middle
  // both ways. A box smaller than the two borders squeezes the corners to fit.
  void DrawSliced(const Sprite& sprite, const Rect& r, int border, Color c) {
    SDL_Texture* tex = ctx.textures().Get(sprite.file);
    if (!tex) return;
    const float b = static_cast<float>(border);
    const float sx[4] = {sprite.rect.x, sprite.rect.x + b, sprite.rect.xMax() - b, sprite.rect.xMax()};
    const float sy[4] = {sprite.rect.y, sprite.rect.y + b, sprite.rect.yMax() - b, sprite.rect.yMax()};
    const float bx = std::min(b, r.width / 2), by = std::min(b, r.height / 2);
    // Canvas y grows upwards: the sprite's top row goes to the box's top.
    const float dx[4] = {r.x, r.x + bx, r.xMax() - bx, r.xMax()};
    const float dy[4] = {r.yMax(), r.yMax() - by, r.y + by, r.y};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
        Rect dst = ToTarget(Rect{dx[i], dy[j + 1], dx[i + 1] - dx[i], dy[j] - dy[j + 1]});
        if (src.width > 0 && src.height > 0 && dst.width > 0 && dst.height > 0) ctx.DrawTexturePart(tex, src, dst, c);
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
    if (text.outline) {
      const float d = static_cast<float>(text.fontSize);
      const Vector2 around[8] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-d, -d}, {d, -d}, {-d, d}, {d, d}};
      for (const Vector2& o : around)
        for (const GlyphPlacement& g : layout.glyphs)
          ctx.DrawTexturePart(tex, font.GlyphRect(g.c),
                              ToTarget(Rect{g.rect.x + o.x, g.rect.y + o.y, g.rect.width, g.rect.height}),
                              text.outlineColor);
    }
    for (const GlyphPlacement& g : layout.glyphs) ctx.DrawTexturePart(tex, font.GlyphRect(g.c), ToTarget(g.rect), text.color);
    ++drawn;
  }

  void DrawTree(GameObject* go) {
    if (!go->activeInHierarchy()) return;
    if (auto* img = go->GetComponent<Image>(); img && img->enabled()) DrawImage(*img, go);
    if (auto* txt = go->GetComponent<Text>(); txt && txt->enabled() && !txt->text.empty()) DrawText(*txt, go);
    // A nested canvas is drawn in its own turn.
    for (Transform* child : go->transform->children())
      if (!child->gameObject->GetComponent<Canvas>()) DrawTree(child->gameObject);
  }
};

}  // namespace

int DrawCanvases(DrawContext& ctx) {
  int drawn = 0;
  for (Canvas* canvas : Canvas::ordered()) {
    Pass pass{ctx, canvas->scaleFactor(), float(Screen::height())};
    pass.DrawTree(canvas->gameObject);
    drawn += pass.drawn;
  }
  return drawn;
}

}  // namespace bb
