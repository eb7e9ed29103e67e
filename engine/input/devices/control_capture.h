#pragma once
// The next key or pad control pressed, whatever it is bound to: what a rebinding waits for (the
// virtual input layer only knows the controls already bound to a name).
#include <SDL_keycode.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/devices/bindings.h"

union SDL_Event;

namespace bb {

struct CapturedControl {
  std::string key;  // the key's name as the bindings file spells it ("K", "Escape"); "" for a pad control
  std::optional<PadControl> pad;
};

class ControlCapture {
 public:
  using Taken = std::function<void(const CapturedControl&)>;

  ControlCapture() = default;
  ControlCapture(const ControlCapture&) = delete;
  ControlCapture& operator=(const ControlCapture&) = delete;
  ~ControlCapture();

  // Waits for the next key down (not a repeat) or pad control pushed (a button, or an axis past
  // about three quarters of its travel). The wait ends, then `taken` is called once, from the
  // window's event pump. The window's own keys are never taken: those `keys` binds to "Settings",
  // "DebugView", "Reload" or "Fullscreen", and Alt+Return; nor are keys without a name. Waiting
  // again replaces the wait.
  void Wait(const KeyboardBindings& keys, Taken taken);
  void Stop();
  bool waiting() const { return static_cast<bool>(_taken); }

 private:
  void Handle(const SDL_Event& e);

  std::vector<SDL_Keycode> _reserved;
  Taken _taken;
  int _handler = 0;
};

}  // namespace bb
