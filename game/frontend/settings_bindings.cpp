/*
 * Translates between the player's actions and the bindings' axes and buttons. TargetOf is the
 * shared map: Write uses it to record a rebinding in the settings' JSON, and the label functions
 * use it to look up what drives an action. CurrentBindings layers that JSON over the loaded files,
 * so a rebinding shows in the labels only once the bindings are read again.
 */
#include "game/frontend/settings_bindings.h"

#include <algorithm>
#include <cctype>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/input/devices/bindings_file.h"
#include "engine/input/devices/input_devices.h"

namespace bb {
namespace {

// Where an action lives in the bindings: an axis direction, a button, or both (Down crouches
// through the vertical axis and presses the "Down" button).
struct Target {
  // At least one of `axis` and `button` is set for each listed action; the label functions rely on
  // it when they read the button without a check.
  std::optional<InputAxis> axis;
  // Which direction of the axis; it has no meaning when `axis` is empty.
  bool positive = false;
  std::optional<InputButton> button;
};

Target TargetOf(ControlAction action) {
  switch (action) {
    case ControlAction::Left: return {InputAxis::Horizontal, false, std::nullopt};
    case ControlAction::Right: return {InputAxis::Horizontal, true, std::nullopt};
    case ControlAction::LookUp: return {InputAxis::Vertical, true, std::nullopt};
    case ControlAction::Down: return {InputAxis::Vertical, false, InputButton::Down};
    case ControlAction::Jump: return {std::nullopt, false, InputButton::Jump};
    case ControlAction::Run: return {std::nullopt, false, InputButton::Run};
    case ControlAction::Fire: return {std::nullopt, false, InputButton::Fire};
    case ControlAction::Pause: return {std::nullopt, false, InputButton::Pause};
  }
  return {};
}

void Write(Settings& settings, const char* device, ControlAction action, const std::string& name) {
  Target t = TargetOf(action);
  // Indexing creates the device's section, and the levels below it, when they are not there yet.
  nlohmann::json& section = settings.bindings[device];
  if (t.axis)
    section["axes"][std::string(InputAxisName(*t.axis))][t.positive ? "positive" : "negative"] = {name};
  // The braces store a list of one name, replacing any earlier rebinding of that entry. Rebinding
  // Down to "S" writes ["S"] twice: under the vertical axis's "negative" and under the Down
  // button.
  if (t.button) section["buttons"][std::string(InputButtonName(*t.button))] = {name};
}

std::string Upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Skips empty names and repeats, keeping the first of each in order: "A", "B", "A" gives "A / B".
template <typename Control, typename Name>
std::string Joined(const std::vector<Control>& controls, Name name) {
  std::string out;
  std::vector<std::string> seen;
  for (const Control& c : controls) {
    std::string n = name(c);
    if (n.empty() || std::find(seen.begin(), seen.end(), n) != seen.end()) continue;
    seen.push_back(n);
    out += (out.empty() ? "" : " / ") + n;
  }
  return out.empty() ? "-" : out;
}

}  // namespace

// The settings panel finds an action by its row's offset in this list, so the order here is the
// order of its rows, and the length must stay kControlActionCount.
const std::array<ControlActionInfo, kControlActionCount>& ControlActions() {
  static const std::array<ControlActionInfo, kControlActionCount> actions = {{
      {ControlAction::Left, "LEFT"},
      {ControlAction::Right, "RIGHT"},
      {ControlAction::LookUp, "LOOK UP"},
      {ControlAction::Down, "DOWN"},
      {ControlAction::Jump, "JUMP"},
      {ControlAction::Run, "RUN"},
      {ControlAction::Fire, "FIRE"},
      {ControlAction::Pause, "PAUSE"},
  }};
  return actions;
}

Bindings CurrentBindings(const Settings& settings) {
  Bindings b = LoadBindings(InputDevices::ShippedBindingsPath(), InputDevices::UserBindingsPath());
  // Applied last so that the settings' entries go over the files' ones. They pass through as text
  // because they use the bindings file's own format.
  if (!settings.bindings.empty()) ApplyBindingsText(settings.bindings.dump(), SettingsStore::filePath(), b);
  return b;
}

// Only the given settings object changes; the caller passes it to ChangeSettings to store it and
// put it into effect. The same holds for RebindPad and ResetBindings.
void RebindKey(Settings& settings, ControlAction action, const std::string& keyName) {
  Write(settings, "keyboard", action, keyName);
}

void RebindPad(Settings& settings, ControlAction action, const PadControl& control) {
  Write(settings, "controller", action, PadControlName(control));
}

// An empty object makes CurrentBindings skip the overlay, leaving just what the files give.
void ResetBindings(Settings& settings) { settings.bindings = nlohmann::json::object(); }

std::string KeyLabel(const Bindings& bindings, ControlAction action) {
  Target t = TargetOf(action);
  const auto& k = bindings.keyboard;
  // The axis goes first when an action has both: Down shows the keys of the vertical axis's
  // negative side, not those of its button.
  const auto& keys = t.axis ? (t.positive ? k.axes[size_t(*t.axis)].positive : k.axes[size_t(*t.axis)].negative)
                            : k.buttons[size_t(*t.button)];
  return Joined(keys, [](auto key) { return Upper(KeyName(key)); });
}

// Works as KeyLabel does, but for an axis it reads the controller's digital controls for that
// direction.
std::string PadLabel(const Bindings& bindings, ControlAction action) {
  Target t = TargetOf(action);
  const auto& c = bindings.controller;
  const std::vector<PadControl>& controls =
      t.axis ? (t.positive ? c.axes[size_t(*t.axis)].digital.positive : c.axes[size_t(*t.axis)].digital.negative)
             : c.buttons[size_t(*t.button)];
  return Joined(controls, [](const PadControl& p) { return Upper(PadControlName(p)); });
}

}  // namespace bb
