#pragma once
// A picture file decoded into a surface, opened through the game's own open: a FIFO, a device or
// a folder at a picture's name is refused at once instead of being waited on.
#include <string>

struct SDL_Surface;

namespace bb {

// The decoded picture (the caller frees it), or null with `error`, when given, saying why.
SDL_Surface* LoadPictureFile(const std::string& path, std::string* error);

}  // namespace bb
