/*
 * Keeps SDL textures by string key for one renderer, building each on first request and returning
 * the stored pointer afterwards. File pictures and generated ones share the same map, so their
 * keys must not collide. The cache owns the textures, and callers only borrow them until the next
 * Reset.
 */
#include "engine/render/texture_cache.h"

#include <SDL.h>

#include "engine/backends/sdl/picture_file.h"
#include "engine/core/resources.h"
#include "engine/platform/log.h"

namespace bb {
namespace {
SDL_Texture* Upload(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (!t) return nullptr;
  // Pixel art: never blur.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}
}  // namespace

TextureCache::~TextureCache() { Reset(nullptr); }

void TextureCache::Reset(SDL_Renderer* renderer) {
  // Runs while the old renderer still exists, because SDL frees a renderer's textures along with
  // it.
  for (auto& [key, t] : _textures)
    if (t) SDL_DestroyTexture(t);
  _textures.clear();
  _renderer = renderer;
}

SDL_Texture* TextureCache::Get(const std::string& file) {
  if (!_renderer) return nullptr;
  if (auto it = _textures.find(file); it != _textures.end()) return it->second;
  SDL_Texture* t = nullptr;
  std::string why;
  if (SDL_Surface* s = LoadPictureFile(Resources::ContentPath(file), &why)) {
    t = Upload(_renderer, s);
    SDL_FreeSurface(s);
    if (!t) why = SDL_GetError();
  }
  if (!t) Log::Error("cannot draw " + file + ": " + why);
  _textures[file] = t;  // a failure is remembered, so it is logged once
  return t;
}

// Takes over the surface that make returns and frees it after upload. A null result is stored too,
// without a log line, so make is not called again for that key until Reset.
SDL_Texture* TextureCache::GetGenerated(const std::string& key, const std::function<SDL_Surface*()>& make) {
  if (!_renderer) return nullptr;
  if (auto it = _textures.find(key); it != _textures.end()) return it->second;
  SDL_Texture* t = nullptr;
  if (SDL_Surface* s = make()) {
    t = Upload(_renderer, s);
    SDL_FreeSurface(s);
  }
  _textures[key] = t;
  return t;
}

}  // namespace bb
