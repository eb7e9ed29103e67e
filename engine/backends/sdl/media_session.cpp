/*
 * Wraps SDL's start and shutdown in a flag, so that a repeated Start succeeds at once and the
 * destructor's Stop after an explicit one does nothing.
 */
#include "engine/backends/media_session.h"

#include <SDL.h>

#include "engine/backends/sdl/picture_file.h"
#include "engine/backends/video_output.h"

namespace bb {

bool MediaSession::Start(std::string* error) {
  if (_started) return true;
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  _started = true;
  return true;
}

void MediaSession::Stop() {
  if (_started) SDL_Quit();
  _started = false;
}

std::string ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return "";
  // Copied before SDL_free, since SDL gives the caller ownership of the buffer.
  std::string folder = base;
  SDL_free(base);
  return folder;
}

std::string RendererName(VideoOutput* output) {
  SDL_RendererInfo info;
  // The tests run left to right, so a null output or renderer never reaches SDL.
  if (!output || !output->renderer() || SDL_GetRendererInfo(output->renderer(), &info) != 0) return "none";
  return info.name;
}

bool SetWindowIcon(VideoOutput* output, const std::string& file, std::string* error) {
  SDL_Window* window = output ? output->window() : nullptr;
  if (!window) {
    if (error) error->clear();
    return false;
  }
  std::string why;
  SDL_Surface* icon = LoadPictureFile(file, &why);
  if (!icon) {
    if (error) *error = file + ": " + why;
    return false;
  }
  // SDL keeps its own copy of the icon's pixels, so the surface can be freed right after.
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
  return true;
}

}  // namespace bb
