#include "engine/input/devices/keyboard_device.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/input/devices/window_shortcuts.h"

namespace bb {

KeyboardDevice::KeyboardDevice(KeyboardBindings bindings, InputSource source)
    : _bindings(std::move(bindings)), _source(source) {}

void KeyboardDevice::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (IsFullscreenChord(e)) {
        _chord = e.key.keysym.sym;
        Apply();
      } else {
        Press(e.key.keysym.sym);
      }
      break;
    case SDL_KEYUP:
      // The Return of Alt+Return was never pressed as far as the other buttons are concerned;
      // lifting a key that is not held changes nothing.
      if (e.key.keysym.sym == _chord) _chord = 0;
      Lift(e.key.keysym.sym);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      break;
    default:
      break;
  }
}

void KeyboardDevice::ReleaseAll() {
  _held.clear();
  _chord = 0;
  Input::ReleaseSource(_source);
}

void KeyboardDevice::Press(SDL_Keycode key) {
  // A second down without an up (the up went to another window) is a fresh press.
  std::erase_if(_held, [key](const HeldKey& h) { return h.key == key; });
  _held.push_back({key, ++_presses});
  Apply();
}

void KeyboardDevice::Lift(SDL_Keycode key) {
  std::erase_if(_held, [key](const HeldKey& h) { return h.key == key; });
  Apply();
}

// 0 when none of the keys is held.
std::uint64_t KeyboardDevice::LatestOf(const std::vector<SDL_Keycode>& keys) const {
  std::uint64_t latest = 0;
  for (const HeldKey& h : _held)
    if (std::find(keys.begin(), keys.end(), h.key) != keys.end()) latest = std::max(latest, h.order);
  return latest;
}

void KeyboardDevice::Apply() {
  for (std::size_t a = 0; a < kInputAxisCount; ++a) {
    std::uint64_t negative = LatestOf(_bindings.axes[a].negative);
    std::uint64_t positive = LatestOf(_bindings.axes[a].positive);
    float value = negative == positive ? 0.0f : (positive > negative ? 1.0f : -1.0f);
    Input::SetAxis(_source, static_cast<InputAxis>(a), value);
  }
  for (std::size_t b = 0; b < kInputButtonCount; ++b) {
    const bool chord = _chord != 0 && static_cast<InputButton>(b) == InputButton::Fullscreen;
    Input::SetButton(_source, static_cast<InputButton>(b), chord || LatestOf(_bindings.buttons[b]) != 0);
  }
}

}  // namespace bb
