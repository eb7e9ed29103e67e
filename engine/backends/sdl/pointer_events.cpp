/*
 * Translates SDL's left-button and finger events into PointerDown and PointerUp calls on the event
 * system. Mouse positions are scaled from window points and finger positions from fractions, so
 * both end up in output pixels.
 */
#include "engine/backends/sdl/pointer_events.h"

#include <SDL.h>

#include "engine/backends/video_output.h"
#include "engine/ui/event_system.h"

namespace bb {

bool ForwardPointerEvent(const SDL_Event& e, VideoOutput& output) {
  int ow = 0, oh = 0, pw = 0, ph = 0;
  output.OutputSize(ow, oh);
  output.PointerSpaceSize(pw, ph);
  if (pw <= 0 || ph <= 0) return false;
  // With a window 800 points wide and an output of 1600 pixels, kx is 2 and a click at x 100 lands
  // on pixel 200.
  float kx = float(ow) / float(pw), ky = float(oh) / float(ph);
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as touches too; their mouse copies would click twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      Vector2 p{float(e.button.x) * kx, float(e.button.y) * ky};
      if (e.type == SDL_MOUSEBUTTONDOWN) EventSystem::Get().PointerDown(p, 0);
      else EventSystem::Get().PointerUp(p, 0);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      Vector2 p{e.tfinger.x * float(ow), e.tfinger.y * float(oh)};
      // Id 0 belongs to the mouse, so fingers get 1 to 65536.
      int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
      if (e.type == SDL_FINGERDOWN) EventSystem::Get().PointerDown(p, id);
      else EventSystem::Get().PointerUp(p, id);
      return true;
    }
    default: return false;
  }
}

}  // namespace bb
