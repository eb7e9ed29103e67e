/*
 * Owns the keyboard, controller and touch devices in one process-wide State() and feeds them from
 * a single SDL event handler. The overloads of Install end in the one taking Bindings, which tears
 * down the old set, builds the new one and registers the handler last. Uninstall undoes this
 * handler first, and the accessors read the same State().
 */
#include "engine/input/devices/input_devices.h"

#include <SDL.h>

#include <memory>

#include "engine/backends/sdl/sdl_events.h"
#include "engine/core/resources.h"
#include "engine/input/devices/bindings_file.h"
#include "engine/input/devices/touch_presence.h"
#include "engine/platform/application.h"

namespace bb {
namespace {

struct Installed {
  Bindings bindings = Bindings::Defaults();
  std::unique_ptr<KeyboardDevice> keyboard;
  std::unique_ptr<ControllerDevice> controllers;
  std::unique_ptr<TouchControls> touch;
  int handler = 0;
};

// Never destroyed: a process that forgets Uninstall must not close pads after SDL has gone.
Installed& State() {
  static auto* state = new Installed();
  return *state;
}

}  // namespace

std::string InputDevices::ShippedBindingsPath() { return Resources::ContentPath("Input/bindings.json"); }

std::string InputDevices::UserBindingsPath() { return Application::persistentDataPath() + "/bindings.json"; }

void InputDevices::Install() { Install(ShippedBindingsPath(), UserBindingsPath()); }

void InputDevices::Install(const std::string& shippedFile, const std::string& userFile) {
  Install(LoadBindings(shippedFile, userFile), ControllerDevice::SdlBackend());
}

void InputDevices::Install(const Bindings& bindings, ControllerDevice::Backend backend) {
  Uninstall();
  Installed& s = State();
  // Uninstall leaves s.bindings as it was, so bindings() may itself be passed back in to
  // reinstall.
  s.bindings = bindings;
  s.keyboard = std::make_unique<KeyboardDevice>(bindings.keyboard);
  s.controllers = std::make_unique<ControllerDevice>(bindings.controller, std::move(backend));
  s.touch = std::make_unique<TouchControls>(bindings.touch);
  s.touch->SetEnabled(TouchPresence::shown());
  // The lambda dereferences all three devices unchecked, so they must exist before it is
  // registered.
  s.handler = SdlEvents::AddHandler([](const SDL_Event& e) {
    Installed& st = State();
    st.keyboard->Handle(e);
    st.controllers->Handle(e);
    // Hidden controls take no touches: the finger that brings them up already presses them.
    TouchPresence::Handle(e);
    // Compared on every event because SetAlways can change shown() between events; such a change
    // takes effect with the next event.
    if (st.touch->enabled() != TouchPresence::shown()) st.touch->SetEnabled(TouchPresence::shown());
    st.touch->Handle(e);
  });
}

void InputDevices::Uninstall() {
  Installed& s = State();
  if (s.handler) SdlEvents::RemoveHandler(s.handler);
  s.handler = 0;
  // Input sources outlive the devices, so a key still down here would stay held in the layer
  // without this release.
  if (s.keyboard) s.keyboard->ReleaseAll();
  if (s.touch) s.touch->ReleaseAll();
  s.keyboard.reset();
  s.controllers.reset();  // closes the pads, releasing what they held
  s.touch.reset();
}

bool InputDevices::installed() { return State().handler != 0; }
const Bindings& InputDevices::bindings() { return State().bindings; }
KeyboardDevice* InputDevices::keyboard() { return State().keyboard.get(); }
ControllerDevice* InputDevices::controllers() { return State().controllers.get(); }
TouchControls* InputDevices::touch() { return State().touch.get(); }

}  // namespace bb
