#pragma once
// The keyboard as one source of the virtual input layer.
//
// Opposite directions held together: the key pressed last wins, and letting it go hands back to
// the one still held. Tapping Left while holding Right thus turns round and back at once, which
// reads better in a platformer than stopping dead while both are down.
// Losing the window's focus lets go of every key: the key-up would go to another window.
// Return (either one) pressed with an Alt key held is the window's fullscreen chord: it holds
// "Fullscreen" until the Return comes up, and is never also a press of Return (so not "Submit").
#include <SDL_keycode.h>

#include <cstdint>
#include <vector>

#include "engine/input/devices/bindings.h"
#include "engine/input/input.h"

union SDL_Event;

namespace bb {

class KeyboardDevice {
 public:
  explicit KeyboardDevice(KeyboardBindings bindings, InputSource source = Input::AddSource("keyboard"));

  // Key downs and ups (repeats ignored) and focus loss; any other event is left alone.
  void Handle(const SDL_Event& e);
  void ReleaseAll();

  InputSource source() const { return _source; }
  const KeyboardBindings& bindings() const { return _bindings; }

 private:
  struct HeldKey {
    SDL_Keycode key;
    std::uint64_t order;  // when it went down; the latest of two opposite keys wins
  };
  void Press(SDL_Keycode key);
  void Lift(SDL_Keycode key);
  // Writes every axis and button from the keys held now.
  void Apply();
  std::uint64_t LatestOf(const std::vector<SDL_Keycode>& keys) const;

  KeyboardBindings _bindings;
  InputSource _source;
  std::vector<HeldKey> _held;
  std::uint64_t _presses = 0;
  SDL_Keycode _chord = 0;  // the Return of a held Alt+Return, 0 for none
};

}  // namespace bb
