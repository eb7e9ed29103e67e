#pragma once
// The drawing calls the world, debug and UI passes share. Coordinates are logical view pixels,
// origin top-left, y down (the render target's own), so callers convert once.
#include <string>

#include "engine/core/math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace bb {

class Sprite;
class TextureCache;

class DrawContext {
 public:
  DrawContext(SDL_Renderer* renderer, TextureCache& textures) : _renderer(renderer), _textures(textures) {}
  // Draws nothing: every call folds what it would draw into `signature` instead, so two passes
  // that would draw the same picture leave the same value.
  DrawContext(unsigned long long& signature, TextureCache& textures)
      : _renderer(nullptr), _textures(textures), _signature(&signature) {}
  bool signing() const { return _signature != nullptr; }
  // Folds any other value that decides the picture into the signature (no-op when drawing).
  void Sign(const void* data, unsigned long size);
  SDL_Renderer* renderer() const { return _renderer; }
  TextureCache& textures() const { return _textures; }

  // Copies the sprite's rect into `dest`, mirrored then turned `angleDegrees` clockwise (screen
  // sense) about `center` (relative to dest's top-left). False when the texture is missing.
  bool DrawSprite(const Sprite& sprite, const Rect& dest, Color tint, double angleDegrees = 0,
                  Vector2 center = {}, bool mirrorX = false, bool mirrorY = false);
  // Copies part of a texture (font glyphs) into `dest`, tinted.
  bool DrawTexturePart(SDL_Texture* texture, const Rect& source, const Rect& dest, Color tint);
  void FillRect(const Rect& dest, Color color);
  void Line(Vector2 from, Vector2 to, Color color);

 private:
  SDL_Renderer* _renderer;
  TextureCache& _textures;
  unsigned long long* _signature = nullptr;
};

}  // namespace bb
