#pragma once
// Saving a picture as a PNG file so that a failed write is an error: the image library writes
// through a buffered stream and never looks at the result of its last write, so a full disk left
// an empty file and a success.
#include <SDL.h>

#include <string>

namespace bb {

// Encodes `surface` in memory, then writes it to `path` by atomic replace. False with `error`.
bool SavePngFile(SDL_Surface* surface, const std::string& path, std::string* error);

}  // namespace bb
