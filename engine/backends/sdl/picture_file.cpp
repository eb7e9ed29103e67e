/*
 * Passes one open file up through descriptor, FILE and SDL_RWops; each layer owns the one below,
 * and a failed step closes what was already open.
 */
#include "engine/backends/sdl/picture_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>

#include "engine/platform/file_read.h"

namespace bb {

SDL_Surface* LoadPictureFile(const std::string& path, std::string* error) {
  ReadResult opened;
  std::string why;
  const int fd = OpenRegularFile(path, opened, &why);
  FILE* stream = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
  if (fd >= 0 && !stream) ::close(fd);
  SDL_Surface* picture = nullptr;
  if (SDL_RWops* rw = stream ? SDL_RWFromFP(stream, SDL_TRUE) : nullptr) {
    // The 1 closes rw even when decoding fails, and SDL_TRUE above makes that close the stream
    // too.
    picture = IMG_Load_RW(rw, 1);
    if (!picture) why = SDL_GetError();
  } else if (stream) {
    std::fclose(stream);
    why = SDL_GetError();
  }
  if (!picture && error) *error = why;
  return picture;
}

}  // namespace bb
