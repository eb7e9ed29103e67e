/*
 * Keeps the last raw reading of each connected pad's axes and buttons and turns it into virtual
 * axis and button values. An axis or button event overwrites one stored reading and then has Apply
 * work out the pad's whole output again, so a result depends on what the pad holds now and not on
 * the order of events. Arrivals and removals go through the backend, whose SDL form shares one
 * table of open pads between its two functions. Losing focus clears the stored readings together
 * with what the layer holds.
 */
#include "engine/input/devices/controller_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "engine/platform/log.h"
#include "engine/platform/text_escape.h"

namespace bb {
namespace {

// The pads SDL has opened for us; shared by the copies of one backend, and the subsystem stays up
// while any copy lives.
struct SdlPads {
  bool started = false;
  std::map<int, SDL_GameController*> open;
  SdlPads() {
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started) Log::Warning(std::string("Input: no game controllers (") + SDL_GetError() + ")");
  }
  // Pads are closed before the subsystem they belong to is stopped. The stop is skipped when the
  // start failed, which keeps SDL's count of starts and stops balanced.
  ~SdlPads() {
    for (auto& [id, pad] : open) SDL_GameControllerClose(pad);
    if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  // A copy would close the same pads and stop the subsystem a second time.
  SdlPads(const SdlPads&) = delete;
  SdlPads& operator=(const SdlPads&) = delete;
};

}  // namespace

ControllerDevice::Backend ControllerDevice::SdlBackend() {
  // Both functions capture this pointer, so the pads outlive this call and go when the last copy
  // of either function does.
  auto pads = std::make_shared<SdlPads>();
  Backend backend;
  backend.open = [pads](int deviceIndex) -> std::optional<OpenedPad> {
    if (!pads->started) return std::nullopt;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
      Log::Warning("Input: cannot open game controller " + std::to_string(deviceIndex) + ": " + SDL_GetError());
      return std::nullopt;
    }
    // The device index is only good for opening, as it shifts when pads come and go. The instance
    // id stays with the pad while it is connected, and later events carry it.
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // Opening a pad again only counts up SDL's references; keep one.
    if (!pads->open.emplace(id, pad).second) SDL_GameControllerClose(pad);
    const char* name = SDL_GameControllerName(pad);
    // SDL may have no name for a pad, and a std::string must not be built from null.
    return OpenedPad{id, name ? name : "game controller"};
  };
  backend.close = [pads](int instanceId) {
    auto it = pads->open.find(instanceId);
    // An id that is not in the table is ignored, so closing a pad twice does no harm.
    if (it == pads->open.end()) return;
    SDL_GameControllerClose(it->second);
    pads->open.erase(it);
  };
  return backend;
}

ControllerDevice::ControllerDevice(ControllerBindings bindings, Backend backend)
    : _bindings(std::move(bindings)), _backend(std::move(backend)) {}

ControllerDevice::~ControllerDevice() {
  for (const Pad& pad : _pads) {
    Input::ReleaseSource(pad.source);
    if (_backend.close) _backend.close(pad.instanceId);
  }
}

// With a dead zone of 0.25, a raw 16384 is about 0.5 and gives (0.5 - 0.25) / 0.75, about 0.33, so
// the value grows from 0 at the edge instead of jumping. A raw -32768 falls just below -1, hence
// the clamp. A dead zone of 1 returns 0 before the division by zero could happen.
float ControllerDevice::StickValue(std::int16_t raw, float deadZone) {
  float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  float magnitude = std::fabs(v);
  if (magnitude <= deadZone) return 0.0f;
  return std::copysign((magnitude - deadZone) / (1.0f - deadZone), v);
}

std::optional<InputSource> ControllerDevice::SourceOf(int instanceId) const {
  for (const Pad& pad : _pads)
    if (pad.instanceId == instanceId) return pad.source;
  return std::nullopt;
}

// The pointer goes into _pads and holds only until a pad is added or removed.
ControllerDevice::Pad* ControllerDevice::Find(int instanceId) {
  for (Pad& pad : _pads)
    if (pad.instanceId == instanceId) return &pad;
  return nullptr;
}

void ControllerDevice::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an arrival `which` is a device index; for a removal it is an instance id.
      Added(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Removed(e.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // An event can name a pad that was never opened or an axis outside the stored range; both
      // are dropped.
      if (Pad* pad = Find(e.caxis.which); pad && e.caxis.axis < pad->axes.size()) {
        pad->axes[e.caxis.axis] = e.caxis.value;
        Apply(*pad);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Pad* pad = Find(e.cbutton.which); pad && e.cbutton.button < pad->buttons.size()) {
        pad->buttons[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
        Apply(*pad);
      }
      break;
    case SDL_WINDOWEVENT:
      // Pads report nothing to an unfocused window, so what they hold now would stick.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      break;
    default:
      break;
  }
}

void ControllerDevice::ReleaseAll() {
  for (Pad& pad : _pads) {
    // Clearing the layer alone would not last: the next event runs Apply over all stored readings
    // and would bring the old ones back.
    std::fill(pad.axes.begin(), pad.axes.end(), std::int16_t{0});
    std::fill(pad.buttons.begin(), pad.buttons.end(), false);
    Input::ReleaseSource(pad.source);
  }
}

void ControllerDevice::Added(int deviceIndex) {
  if (!_backend.open) return;
  std::optional<OpenedPad> opened = _backend.open(deviceIndex);
  // A pad already listed keeps its slot and source, so a repeated arrival changes nothing.
  if (!opened || Find(opened->instanceId)) return;
  // Takes the lowest free number: with pad1 gone and pad2 still there, the next arrival becomes
  // pad1.
  int slot = 1;
  while (std::any_of(_pads.begin(), _pads.end(), [slot](const Pad& p) { return p.slot == slot; })) ++slot;
  Pad pad;
  pad.instanceId = opened->instanceId;
  pad.slot = slot;
  pad.source = Input::AddSource("pad" + std::to_string(slot));
  pad.name = opened->name;
  pad.axes.assign(SDL_CONTROLLER_AXIS_MAX, 0);
  pad.buttons.assign(SDL_CONTROLLER_BUTTON_MAX, false);
  Input::ReleaseSource(pad.source);  // a slot used before starts from nothing held
  Log::Info("Input: game controller \"" + EscapeForLog(pad.name) + "\" connected as pad" + std::to_string(slot));
  _pads.push_back(std::move(pad));
}

void ControllerDevice::Removed(int instanceId) {
  auto it = std::find_if(_pads.begin(), _pads.end(), [instanceId](const Pad& p) { return p.instanceId == instanceId; });
  if (it == _pads.end()) return;
  // Everything that needs the entry, the log line included, comes before the erase that destroys
  // it.
  Input::ReleaseSource(it->source);
  if (_backend.close) _backend.close(instanceId);
  Log::Info("Input: game controller \"" + EscapeForLog(it->name) + "\" (pad" + std::to_string(it->slot) +
            ") disconnected");
  _pads.erase(it);
}

bool ControllerDevice::Held(const Pad& pad, const PadControl& control) const {
  // A negative index turns into a huge unsigned one and fails the bounds checks below, so it
  // counts as not held.
  const auto i = static_cast<std::size_t>(control.index);
  if (control.kind == PadControl::Kind::Button) return i < pad.buttons.size() && pad.buttons[i];
  if (i >= pad.axes.size()) return false;
  // The sign picks the half of the travel: with sign -1 and a threshold of 0.5, a raw -20000 gives
  // about 0.61 and is held, while +20000 gives -0.61 and is not. The dead zone plays no part here.
  return static_cast<float>(pad.axes[i]) / 32767.0f * static_cast<float>(control.sign) >= _bindings.buttonThreshold;
}

void ControllerDevice::Apply(const Pad& pad) {
  for (std::size_t a = 0; a < kInputAxisCount; ++a) {
    const PadAxis& binding = _bindings.axes[a];
    float value = 0;
    for (const PadStick& stick : binding.sticks) {
      const auto i = static_cast<std::size_t>(stick.axis);
      if (i >= pad.axes.size()) continue;
      float v = StickValue(pad.axes[i], _bindings.deadZone) * static_cast<float>(stick.sign);
      // The stick pushed furthest wins and sums are never formed, so two sticks on one axis cannot
      // exceed full range. On a tie the one listed first stays.
      if (std::fabs(v) > std::fabs(value)) value = v;
    }
    auto any = [&](const std::vector<PadControl>& controls) {
      return std::any_of(controls.begin(), controls.end(), [&](const PadControl& c) { return Held(pad, c); });
    };
    // The D-pad is all or nothing and beats a stick half pushed the other way.
    float digital = (any(binding.digital.positive) ? 1.0f : 0.0f) - (any(binding.digital.negative) ? 1.0f : 0.0f);
    // Opposite directions held together cancel to 0, and then the stick's value stands.
    if (digital != 0) value = digital;
    Input::SetAxis(pad.source, static_cast<InputAxis>(a), value);
  }
  for (std::size_t b = 0; b < kInputButtonCount; ++b) {
    const auto& controls = _bindings.buttons[b];
    bool held = std::any_of(controls.begin(), controls.end(), [&](const PadControl& c) { return Held(pad, c); });
    Input::SetButton(pad.source, static_cast<InputButton>(b), held);
  }
}

}  // namespace bb
