#pragma once
// What each device drives on the virtual input layer: the keys, the pad controls and the on-screen
// buttons behind every axis and button name. Defaults() is the game's own set; the bindings file
// (bindings_file.h) changes it entry by entry.
#include <SDL_keycode.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_names.h"

namespace bb {

// An axis driven by two sets of on/off controls: -1 while one of `negative` is held, +1 for
// `positive`.
template <typename Control>
struct DigitalAxis {
  std::vector<Control> negative, positive;
  friend bool operator==(const DigitalAxis&, const DigitalAxis&) = default;
};

struct KeyboardBindings {
  std::array<DigitalAxis<SDL_Keycode>, kInputAxisCount> axes;
  std::array<std::vector<SDL_Keycode>, kInputButtonCount> buttons;
  friend bool operator==(const KeyboardBindings&, const KeyboardBindings&) = default;
};

// One control of a pad read as on/off: a button, or an axis pushed past the button threshold in
// the direction of `sign` (SDL's directions: +y is down on a stick, triggers run 0..+1).
struct PadControl {
  enum class Kind { Button, Axis };
  Kind kind = Kind::Button;
  int index = 0;  // SDL_GameControllerButton or SDL_GameControllerAxis
  int sign = 1;
  friend bool operator==(const PadControl&, const PadControl&) = default;
};

// A stick axis read in proportion; `sign` -1 turns it round (the stick's y grows downwards, the
// game's "Vertical" upwards).
struct PadStick {
  int axis = 0;  // SDL_GameControllerAxis
  int sign = 1;
  friend bool operator==(const PadStick&, const PadStick&) = default;
};

struct PadAxis {
  std::vector<PadStick> sticks;
  DigitalAxis<PadControl> digital;  // the D-pad
  friend bool operator==(const PadAxis&, const PadAxis&) = default;
};

struct ControllerBindings {
  // Stick readings below this fraction of full travel count as centred; the rest of the travel is
  // stretched back to 0..1 so the value does not jump at the edge of the dead zone.
  float deadZone = 0.25f;
  // An axis used as a button (a trigger, or the stick pushed down for "Down") is held past this.
  float buttonThreshold = 0.5f;
  std::array<PadAxis, kInputAxisCount> axes;
  std::array<std::vector<PadControl>, kInputButtonCount> buttons;
  friend bool operator==(const ControllerBindings&, const ControllerBindings&) = default;
};

// An on-screen button: a rectangle in logical view pixels (320 x 180, origin bottom-left, y up)
// that, while touched, sets `axis` to `value` and/or holds `button`.
struct TouchButtonLayout {
  std::string name;
  Rect rect;
  std::optional<InputAxis> axis;
  float value = 0;
  std::optional<InputButton> button;
  friend bool operator==(const TouchButtonLayout&, const TouchButtonLayout&) = default;
};

struct Bindings {
  KeyboardBindings keyboard;
  ControllerBindings controller;
  std::vector<TouchButtonLayout> touch;
  friend bool operator==(const Bindings&, const Bindings&) = default;

  // The game's defaults; content/Input/bindings.json ships the same set.
  static Bindings Defaults();
};

}  // namespace bb
