/*
 * Carries out each drawing request in one of two modes. When a signature pointer is set, the
 * arguments are hashed into it and SDL is never touched; otherwise they become SDL calls on the
 * renderer. Callers run the same code in both modes and can compare two pictures without drawing
 * them. The hash depends on order, so equal pictures must be issued in the same sequence to give
 * equal values.
 */
#include "engine/render/draw_context.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"

namespace bb {
namespace {
// Clamping comes first because a value outside 0..1 would wrap in the 8-bit cast; 0.5 becomes
// 127.5 and rounds to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// The modulation stays on the texture after the copy, so it is set again before each draw and no
// earlier tint leaks in.
void Tint(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, Channel(c.r), Channel(c.g), Channel(c.b));
  SDL_SetTextureAlphaMod(t, Channel(c.a));
}

// The comma fold hashes the arguments left to right as raw bytes; for a pointer that means the
// address, not what it points to.
template <typename... T>
void SignAll(DrawContext& ctx, const T&... values) {
  (ctx.Sign(&values, sizeof values), ...);
}
}  // namespace

void DrawContext::Sign(const void* data, unsigned long size) {
  if (!_signature) return;
  const auto* bytes = static_cast<const unsigned char*>(data);
  unsigned long long h = *_signature;
  // Multiplying after each xor makes a byte's position count, so swapped values give another
  // result.
  for (unsigned long i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  *_signature = h;
}

bool DrawContext::DrawSprite(const Sprite& sprite, const Rect& dest, Color tint, double angleDegrees, Vector2 center,
                             bool mirrorX, bool mirrorY) {
  if (_signature) {
    // The sprite's address stands for its identity; its rect is hashed separately, so an edited
    // rect also changes the signature.
    const Sprite* which = &sprite;
    SignAll(*this, which, sprite.rect, dest, tint, angleDegrees, center, mirrorX, mirrorY);
    return true;
  }
  SDL_Texture* t = _textures.Get(sprite.file);
  // Tested before the alpha, so a missing picture is reported even for an invisible sprite.
  if (!t) return false;
  if (tint.a <= 0) return true;
  Tint(t, tint);
  SDL_Rect src{static_cast<int>(sprite.rect.x), static_cast<int>(sprite.rect.y), static_cast<int>(sprite.rect.width),
               static_cast<int>(sprite.rect.height)};
  SDL_FRect dst{dest.x, dest.y, dest.width, dest.height};
  int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
  // The pivot matters only to a turn, so an upright, unflipped sprite takes the plain copy.
  if (angleDegrees == 0 && flip == 0) return SDL_RenderCopyF(_renderer, t, &src, &dst) == 0;
  SDL_FPoint c{center.x, center.y};
  return SDL_RenderCopyExF(_renderer, t, &src, &dst, angleDegrees, &c, static_cast<SDL_RendererFlip>(flip)) == 0;
}

bool DrawContext::DrawTexturePart(SDL_Texture* texture, const Rect& source, const Rect& dest, Color tint) {
  if (!texture) return false;
  if (_signature) {
    SignAll(*this, texture, source, dest, tint);
    return true;
  }
  if (tint.a <= 0) return true;
  Tint(texture, tint);
  SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
               static_cast<int>(source.height)};
  SDL_FRect dst{dest.x, dest.y, dest.width, dest.height};
  return SDL_RenderCopyF(_renderer, texture, &src, &dst) == 0;
}

void DrawContext::FillRect(const Rect& dest, Color color) {
  // Precedes the signing test, so an invisible fill leaves the signature unchanged.
  if (color.a <= 0) return;
  if (_signature) return SignAll(*this, dest, color);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
  SDL_FRect r{dest.x, dest.y, dest.width, dest.height};
  SDL_RenderFillRectF(_renderer, &r);
}

void DrawContext::Line(Vector2 from, Vector2 to, Color color) {
  if (_signature) return SignAll(*this, from, to, color);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
  SDL_RenderDrawLineF(_renderer, from.x, from.y, to.x, to.y);
}

}  // namespace bb
