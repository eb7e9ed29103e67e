#include "engine/input/devices/control_capture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/backends/sdl/sdl_events.h"
#include "engine/input/devices/bindings_file.h"
#include "engine/input/devices/window_shortcuts.h"

namespace bb {
namespace {

constexpr int kAxisPushed = 24000;  // of 32767

constexpr InputButton kWindowButtons[] = {InputButton::Settings, InputButton::DebugView, InputButton::Reload,
                                          InputButton::Fullscreen};

}  // namespace

ControlCapture::~ControlCapture() {
  if (_handler) SdlEvents::RemoveHandler(_handler);
}

void ControlCapture::Wait(const KeyboardBindings& keys, Taken taken) {
  _reserved.clear();
  for (InputButton b : kWindowButtons) {
    const auto& bound = keys.buttons[static_cast<std::size_t>(b)];
    _reserved.insert(_reserved.end(), bound.begin(), bound.end());
  }
  _taken = std::move(taken);
  // Registered once and kept: a handler must not be removed while the pump is running it, and a
  // wait often ends inside its own handler.
  if (!_handler) _handler = SdlEvents::AddHandler([this](const SDL_Event& e) { Handle(e); });
}

void ControlCapture::Stop() { _taken = nullptr; }

void ControlCapture::Handle(const SDL_Event& e) {
  if (!_taken) return;
  CapturedControl c;
  if (e.type == SDL_KEYDOWN && !e.key.repeat) {
    const SDL_Keycode key = e.key.keysym.sym;
    if (IsFullscreenChord(e) || std::find(_reserved.begin(), _reserved.end(), key) != _reserved.end()) return;
    c.key = KeyName(key);
    if (c.key.empty()) return;
  } else if (e.type == SDL_CONTROLLERBUTTONDOWN) {
    c.pad = PadControl{PadControl::Kind::Button, e.cbutton.button, 1};
  } else if (e.type == SDL_CONTROLLERAXISMOTION && std::abs(int(e.caxis.value)) > kAxisPushed) {
    c.pad = PadControl{PadControl::Kind::Axis, e.caxis.axis, e.caxis.value > 0 ? 1 : -1};
  } else {
    return;
  }
  // The wait is over before the caller hears of it, so it may start the next one.
  Taken taken = std::move(_taken);
  _taken = nullptr;
  taken(c);
}

}  // namespace bb
