#pragma once
// Synthetic SDL events for the device tests, and one frame of the virtual layer read back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/input/input.h"
#include "engine/platform/log.h"

namespace bb::test {

inline SDL_Event KeyEvent(SDL_Keycode key, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = key;
  return e;
}

inline SDL_Event WindowEvent(SDL_WindowEventID what, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(what);
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

inline SDL_Event PadAdded(int deviceIndex) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEADDED;
  e.cdevice.which = deviceIndex;
  return e;
}

inline SDL_Event PadRemoved(int instanceId) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = instanceId;
  return e;
}

inline SDL_Event PadAxis(int instanceId, SDL_GameControllerAxis axis, int value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = instanceId;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(value);
  return e;
}

inline SDL_Event PadButton(int instanceId, SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = instanceId;
  e.cbutton.button = static_cast<Uint8>(button);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// x and y are fractions of the window, as SDL gives them.
inline SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

inline SDL_Event MouseButtonEvent(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

inline SDL_Event MouseMotionEvent(int x, int y, bool leftHeld) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// One letter for a button after a latch: '.' up, 'D' went down, 'H' held, 'U' came up.
inline char ButtonLetter(InputButton button) {
  if (Input::GetButtonDown(button)) return Input::GetButton(button) ? 'D' : '!';
  if (Input::GetButtonUp(button)) return Input::GetButton(button) ? '!' : 'U';
  return Input::GetButton(button) ? 'H' : '.';
}

// A clean virtual layer and a quiet log for each test.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Input::Reset();
  }
  void TearDown() override {
    Input::Reset();
    Log::SetQuiet(false);
  }
};

}  // namespace bb::test
