/*
 * Builds the built-in set of bindings: a fresh Bindings whose keyboard and controller tables are
 * filled one axis or button at a time, followed by the list of touch buttons. The At helpers turn
 * an enum value into its slot in those fixed-size arrays, and the Pad helpers make on/off
 * controls. Slots not assigned here stay empty, and the dead zone and button threshold keep their
 * struct defaults. LoadBindings starts from this set and lays the files over it.
 */
#include "engine/input/devices/bindings.h"

#include <SDL.h>

namespace bb {
namespace {

std::size_t At(InputAxis axis) { return static_cast<std::size_t>(axis); }
std::size_t At(InputButton button) { return static_cast<std::size_t>(button); }

// A button has no direction, so its sign stays 1; equality compares that field too.
PadControl PadButton(SDL_GameControllerButton button) { return {PadControl::Kind::Button, button, 1}; }
PadControl PadAxisPush(SDL_GameControllerAxis axis, int sign) { return {PadControl::Kind::Axis, axis, sign}; }

}  // namespace

Bindings Bindings::Defaults() {
  Bindings b;

  // Up and W only look up: a jump on them would make looking up impossible without jumping.
  KeyboardBindings& k = b.keyboard;
  k.axes[At(InputAxis::Horizontal)] = {{SDLK_LEFT, SDLK_a}, {SDLK_RIGHT, SDLK_d}};
  k.axes[At(InputAxis::Vertical)] = {{SDLK_DOWN, SDLK_s}, {SDLK_UP, SDLK_w}};
  k.buttons[At(InputButton::Run)] = {SDLK_LSHIFT, SDLK_x};
  k.buttons[At(InputButton::Jump)] = {SDLK_SPACE, SDLK_z};
  k.buttons[At(InputButton::Down)] = {SDLK_DOWN, SDLK_s};
  k.buttons[At(InputButton::Fire)] = {SDLK_LCTRL, SDLK_c};
  k.buttons[At(InputButton::Submit)] = {SDLK_RETURN};
  k.buttons[At(InputButton::Cancel)] = {SDLK_ESCAPE, SDLK_BACKSPACE};
  k.buttons[At(InputButton::Pause)] = {SDLK_ESCAPE, SDLK_p};
  // Alt+Return is fullscreen too, a chord the keyboard device knows (keyboard_device.h).
  k.buttons[At(InputButton::Settings)] = {SDLK_F2};
  k.buttons[At(InputButton::DebugView)] = {SDLK_F3};
  k.buttons[At(InputButton::Reload)] = {SDLK_F5};
  k.buttons[At(InputButton::Fullscreen)] = {SDLK_F11};

  ControllerBindings& c = b.controller;
  c.axes[At(InputAxis::Horizontal)] = {
      {{SDL_CONTROLLER_AXIS_LEFTX, 1}},
      {{PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT)}, {PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}}};
  // The stick's y is -1 when pushed up, so sign -1 turns it into +1. The D-pad needs no turning:
  // down is simply the negative side.
  c.axes[At(InputAxis::Vertical)] = {
      {{SDL_CONTROLLER_AXIS_LEFTY, -1}},
      {{PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN)}, {PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP)}}};
  c.buttons[At(InputButton::Run)] = {PadButton(SDL_CONTROLLER_BUTTON_X)};
  c.buttons[At(InputButton::Jump)] = {PadButton(SDL_CONTROLLER_BUTTON_A)};
  // For an on/off control the sign picks the direction that counts: +1 on the y axis is the stick
  // pushed down.
  c.buttons[At(InputButton::Down)] = {PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                                      PadAxisPush(SDL_CONTROLLER_AXIS_LEFTY, 1)};
  c.buttons[At(InputButton::Fire)] = {PadButton(SDL_CONTROLLER_BUTTON_B)};
  c.buttons[At(InputButton::Submit)] = {PadButton(SDL_CONTROLLER_BUTTON_A)};
  c.buttons[At(InputButton::Cancel)] = {PadButton(SDL_CONTROLLER_BUTTON_B)};
  c.buttons[At(InputButton::Pause)] = {PadButton(SDL_CONTROLLER_BUTTON_START)};

  // Movement under the left thumb, actions under the right; "down" sits above the two arrows so a
  // thumb can rock onto it.
  b.touch = {
      {"left", {6, 6, 30, 30}, InputAxis::Horizontal, -1, std::nullopt},
      {"right", {42, 6, 30, 30}, InputAxis::Horizontal, 1, std::nullopt},
      {"down", {24, 40, 30, 22}, InputAxis::Vertical, -1, InputButton::Down},
      {"fire", {248, 6, 30, 30}, std::nullopt, 0, InputButton::Fire},
      {"jump", {284, 6, 30, 30}, std::nullopt, 0, InputButton::Jump},
  };
  return b;
}

}  // namespace bb
