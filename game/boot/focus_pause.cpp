/*
 * Sends a focus change either to the installed handler or to the hold on Time::timeScale, whose
 * state lasts from the loss of focus to its return.
 */
#include "game/boot/focus_pause.h"

#include "engine/core/time.h"

namespace bb {
namespace {

FocusHandler g_handler = nullptr;
bool g_focused = true;
bool g_holding = false;
float g_heldScale = 1;

void HoldTimeScale(bool focused) {
  if (!focused) {
    // Held again if something restarted play meanwhile (a level loaded while away).
    if (Time::timeScale > 0) {
      g_heldScale = Time::timeScale;
      Time::timeScale = 0;
      g_holding = true;
    }
    return;
  }
  // At scale 0.5, the loss stores 0.5 and sets 0; the return restores 0.5 only while the scale is
  // still 0.
  if (g_holding && Time::timeScale == 0) Time::timeScale = g_heldScale;
  g_holding = false;
}

}  // namespace

void SetFocusHandler(FocusHandler handler) { g_handler = handler; }

void ForgetFocusPause() {
  g_focused = true;
  g_holding = false;
}

void WindowFocusChanged(bool focused) {
  g_focused = focused;
  if (g_handler) g_handler(focused);
  else HoldTimeScale(focused);
}

void KeepHeldWhileAway() {
  if (!g_handler && !g_focused) HoldTimeScale(false);
}

}  // namespace bb
