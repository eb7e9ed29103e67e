/*
 * Turns left mouse clicks and finger touches into presses and releases in output pixels for one
 * registered receiver. With no receiver set, they are dropped but still count as handled.
 */
#include "engine/input/devices/pointer_events.h"

#include <SDL.h>

#include "engine/backends/video_output.h"

namespace bb {
namespace {

PointerReceiver g_receiver = nullptr;

void Send(Vector2 p, int id, bool down) {
  if (g_receiver) g_receiver(p, id, down);
}

}  // namespace

void SetPointerReceiver(PointerReceiver receiver) { g_receiver = receiver; }

bool ForwardPointerEvent(const SDL_Event& e, VideoOutput& output) {
  int ow = 0, oh = 0, pw = 0, ph = 0;
  output.OutputSize(ow, oh);
  output.PointerSpaceSize(pw, ph);
  // Guards the divisions below; even a pointer event reports false then.
  if (pw <= 0 || ph <= 0) return false;
  // A 2560x1440 output over a 1280x720 pointer space gives a factor of 2, so a click at (100, 50)
  // lands on (200, 100).
  float kx = float(ow) / float(pw), ky = float(oh) / float(ph);
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as touches too; their mouse copies would click twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      Vector2 p{float(e.button.x) * kx, float(e.button.y) * ky};
      Send(p, 0, e.type == SDL_MOUSEBUTTONDOWN);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      Vector2 p{e.tfinger.x * float(ow), e.tfinger.y * float(oh)};
      // The added 1 keeps 0 for the mouse: fingerId 0 becomes pointer 1.
      int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
      Send(p, id, e.type == SDL_FINGERDOWN);
      return true;
    }
    default: return false;
  }
}

}  // namespace bb
