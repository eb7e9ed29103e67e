#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>

#include "engine/core/resources.h"
#include "engine/platform/file_read.h"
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
  for (auto& [key, t] : _textures)
    if (t) SDL_DestroyTexture(t);
  _textures.clear();
  _renderer = renderer;
}

SDL_Texture* TextureCache::Get(const std::string& file) {
  if (!_renderer) return nullptr;
  if (auto it = _textures.find(file); it != _textures.end()) return it->second;
  SDL_Texture* t = nullptr;
  // Through the game's open, so a FIFO or a device at a picture's name is refused, not waited on.
  ReadResult opened;
  std::string why;
  const int fd = OpenRegularFile(Resources::ContentPath(file), opened, &why);
  FILE* stream = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
  if (fd >= 0 && !stream) ::close(fd);
  if (SDL_RWops* rw = stream ? SDL_RWFromFP(stream, SDL_TRUE) : nullptr) {
    if (SDL_Surface* s = IMG_Load_RW(rw, 1)) {
      t = Upload(_renderer, s);
      SDL_FreeSurface(s);
    }
    why = SDL_GetError();
  } else if (stream) {
    std::fclose(stream);
    why = SDL_GetError();
  }
  if (!t) Log::Error("cannot draw " + file + ": " + why);
  _textures[file] = t;  // a failure is remembered, so it is logged once
  return t;
}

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
