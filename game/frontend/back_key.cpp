/*
 * Both takers share one remembered frame number, so a press taken through either is refused to the
 * other until Time::frameCount moves on.
 */
#include "game/frontend/back_key.h"

#include <cstdint>

#include "engine/core/time.h"
#include "engine/input/input.h"

namespace bb {
namespace {
// No frame has this number, so nothing counts as taken yet.
int64_t g_takenFrame = -1;
}

bool BackKey::Take() {
  if (!Input::GetButtonDown(InputButton::Cancel) || g_takenFrame == Time::frameCount) return false;
  g_takenFrame = Time::frameCount;
  return true;
}

bool BackKey::TakeBackOrPause() {
  const bool down = Input::GetButtonDown(InputButton::Cancel) || Input::GetButtonDown(InputButton::Pause);
  if (!down || g_takenFrame == Time::frameCount) return false;
  g_takenFrame = Time::frameCount;
  return true;
}

bool BackKey::TakenThisFrame() { return g_takenFrame == Time::frameCount; }

void BackKey::Forget() { g_takenFrame = -1; }

}  // namespace bb
