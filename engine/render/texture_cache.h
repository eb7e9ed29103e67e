#pragma once
// One texture per PNG file and output renderer, made on first use with nearest filtering.
#include <functional>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace bb {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer = nullptr) : _renderer(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Destroys every texture and starts over for another renderer.
  void Reset(SDL_Renderer* renderer);
  SDL_Renderer* renderer() const { return _renderer; }

  // The texture of a PNG relative to the content root; null (logged once) when it cannot be read.
  SDL_Texture* Get(const std::string& file);
  // A texture made by code (the built-in font), under a key that is not a file name.
  SDL_Texture* GetGenerated(const std::string& key, const std::function<SDL_Surface*()>& make);
  size_t size() const { return _textures.size(); }

 private:
  SDL_Renderer* _renderer;
  std::unordered_map<std::string, SDL_Texture*> _textures;
};

}  // namespace bb
