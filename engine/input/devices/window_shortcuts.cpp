/*
 * Tests the modifiers carried by the event itself, so a Return lifted after Alt no longer matches.
 */
#include "engine/input/devices/window_shortcuts.h"

#include <SDL.h>

namespace bb {

bool IsFullscreenChord(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
  const SDL_Keycode key = e.key.keysym.sym;
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
}

}  // namespace bb
