#pragma once
// Game controllers as sources of the virtual input layer, one source per connected pad ("pad1",
// "pad2", ... reused as pads come and go), so unplugging one pad lets go of only what it held.
//
// Pads are opened when SDL reports them (SDL_CONTROLLERDEVICEADDED, also sent for the pads already
// there when the controller subsystem starts) and closed when they go (SDL_CONTROLLERDEVICEREMOVED).
// The opening itself goes through a Backend, so tests drive the device with made-up pads.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/devices/bindings.h"
#include "engine/input/input.h"

union SDL_Event;

namespace bb {

class ControllerDevice {
 public:
  struct OpenedPad {
    int instanceId = -1;  // what the pad's later events carry in `which`
    std::string name;
  };
  struct Backend {
    // Opens the pad at this device index; nothing when it cannot be opened.
    std::function<std::optional<OpenedPad>(int deviceIndex)> open;
    std::function<void(int instanceId)> close;
  };
  // Opens pads through SDL's game controller API (starts that subsystem; the last backend copy
  // gone stops it again).
  static Backend SdlBackend();

  ControllerDevice(ControllerBindings bindings, Backend backend);
  ~ControllerDevice();  // closes every pad still open
  ControllerDevice(const ControllerDevice&) = delete;
  ControllerDevice& operator=(const ControllerDevice&) = delete;

  // Pad arrivals and removals, axis motion, button downs and ups, focus loss.
  void Handle(const SDL_Event& e);
  void ReleaseAll();

  int padCount() const { return static_cast<int>(_pads.size()); }
  // The layer source of a connected pad.
  std::optional<InputSource> SourceOf(int instanceId) const;
  const ControllerBindings& bindings() const { return _bindings; }

  // A raw SDL axis reading as the layer sees it: -1..1 with the dead zone cut out and the rest of
  // the travel stretched back to full range.
  static float StickValue(std::int16_t raw, float deadZone);

 private:
  struct Pad {
    int instanceId = -1;
    int slot = 0;  // 1-based: "pad1"
    InputSource source;
    std::string name;
    std::vector<std::int16_t> axes;  // by SDL_GameControllerAxis
    std::vector<bool> buttons;       // by SDL_GameControllerButton
  };
  void Added(int deviceIndex);
  void Removed(int instanceId);
  Pad* Find(int instanceId);
  bool Held(const Pad& pad, const PadControl& control) const;
  void Apply(const Pad& pad);

  ControllerBindings _bindings;
  Backend _backend;
  std::vector<Pad> _pads;
};

}  // namespace bb
