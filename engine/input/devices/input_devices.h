#pragma once
// The keyboard, the game controllers and the on-screen controls, wired to the window's event pump.
// Windowed runs install them once; headless runs do not, so scripted input stays the only input.
#include <string>

#include "engine/input/devices/bindings.h"
#include "engine/input/devices/controller_device.h"
#include "engine/input/devices/keyboard_device.h"
#include "engine/input/devices/touch_controls.h"

namespace bb {

class InputDevices {
 public:
  // content/Input/bindings.json under the content folder.
  static std::string ShippedBindingsPath();
  // bindings.json in the player's data folder; read over the shipped file when it exists.
  static std::string UserBindingsPath();

  // Reads both bindings files and installs the devices, with SDL opening the pads.
  static void Install();
  static void Install(const std::string& shippedFile, const std::string& userFile);
  // Installs with these bindings; tests give a backend with made-up pads. Installing again
  // replaces what was installed.
  static void Install(const Bindings& bindings, ControllerDevice::Backend backend);
  // Removes the handlers, closes the pads and lets go of everything held. Call before SDL_Quit.
  static void Uninstall();

  static bool installed();
  static const Bindings& bindings();
  // Null while not installed.
  static KeyboardDevice* keyboard();
  static ControllerDevice* controllers();
  static TouchControls* touch();
};

}  // namespace bb
