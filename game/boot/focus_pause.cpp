#include "game/boot/focus_pause.h"

#include "engine/core/time.h"

namespace bb {
namespace {

FocusHandler g_handler = nullptr;
bool g_holding = false;
float g_heldScale = 1;

void HoldTimeScale(bool focused) {
  if (!focused) {
    if (Time::timeScale > 0 && !g_holding) {
      g_heldScale = Time::timeScale;
      Time::timeScale = 0;
      g_holding = true;
    }
    return;
  }
  if (g_holding && Time::timeScale == 0) Time::timeScale = g_heldScale;
  g_holding = false;
}

}  // namespace

void SetFocusHandler(FocusHandler handler) { g_handler = handler; }

void WindowFocusChanged(bool focused) {
  if (g_handler) g_handler(focused);
  else HoldTimeScale(focused);
}

}  // namespace bb
