/*
 * Encodes a surface into a std::string through a hand-built SDL_RWops whose callbacks append to
 * it, then hands the finished bytes to ReplaceFileAtomically. The target path is not touched until
 * encoding has succeeded.
 */
#include "engine/backends/png_file.h"

#include <SDL_image.h>

#include "engine/platform/atomic_file.h"

namespace bb {
namespace {

std::string& BufferOf(SDL_RWops* rw) { return *static_cast<std::string*>(rw->hidden.unknown.data1); }

size_t Append(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  BufferOf(rw).append(static_cast<const char*>(data), size * count);
  return count;
}
Sint64 Size(SDL_RWops* rw) { return static_cast<Sint64>(BufferOf(rw).size()); }
// Offset 0 from RW_SEEK_CUR or RW_SEEK_END gives the same answer, the current length, because each
// write lands at the end.
Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
  // Only asking where the end is makes sense for a stream that only grows.
  if (offset != 0 || whence == RW_SEEK_SET) return SDL_SetError("the PNG buffer cannot seek");
  return Size(rw);
}
size_t NoRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int Close(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

bool SavePngFile(SDL_Surface* surface, const std::string& path, std::string* error) {
  std::string bytes;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    if (error) *error = SDL_GetError();
    return false;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->write = Append;
  rw->size = Size;
  rw->seek = Seek;
  rw->read = NoRead;
  rw->close = Close;
  // The 1 passes the stream to SDL_image to close, which runs Close and frees rw; the string is a
  // local here and outlives it.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0 || bytes.empty()) {
    if (error) *error = SDL_GetError();
    return false;
  }
  std::string why;
  if (ReplaceFileAtomically(path, bytes, &why)) return true;
  if (error) *error = why;
  return false;
}

}  // namespace bb
