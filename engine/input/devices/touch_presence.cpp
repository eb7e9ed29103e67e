/*
 * Remembers whether the last deliberate input was a finger or a key or pad, and combines that with
 * a forced-on flag.
 */
#include "engine/input/devices/touch_presence.h"

#include <SDL.h>

#include <cstdlib>

namespace bb {
namespace {
bool g_touched = false;
bool g_always = false;
constexpr int kStickPush = 16000;  // of 32767: a stick pushed on purpose, not one resting off-centre
}  // namespace

void TouchPresence::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_FINGERDOWN: g_touched = true; break;
    case SDL_KEYDOWN:
      if (!e.key.repeat) g_touched = false;
      break;
    case SDL_CONTROLLERBUTTONDOWN: g_touched = false; break;
    case SDL_CONTROLLERAXISMOTION:
      // A reading of -20000 hides the controls, while a drift of 9000 changes nothing.
      if (std::abs(int(e.caxis.value)) > kStickPush) g_touched = false;
      break;
    default: break;
  }
}

// Touches are tracked even while forced on, so clearing the flag falls back to the last input
// used.
bool TouchPresence::shown() { return g_always || g_touched; }
void TouchPresence::SetAlways(bool always) { g_always = always; }
bool TouchPresence::always() { return g_always; }
void TouchPresence::Reset() { g_touched = g_always = false; }

}  // namespace bb
