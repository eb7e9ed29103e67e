#pragma once
// The controls as the settings panel shows and changes them: a fixed list of actions, each with
// the keys and pad controls behind it. A rebinding is kept in the settings' "bindings" (in the
// bindings file's format) and read over the shipped bindings and the player's own bindings.json,
// so "reset to defaults" simply forgets it. The menu keys ("Submit", "Cancel") stay as they are,
// so the panel can always be left.
#include <array>
#include <string>

#include "engine/input/devices/bindings.h"
#include "engine/platform/settings_store.h"

namespace bb {

enum class ControlAction { Left, Right, LookUp, Down, Jump, Run, Fire, Pause };
inline constexpr int kControlActionCount = 8;

struct ControlActionInfo {
  ControlAction action;
  const char* label;  // as the panel shows it
};
const std::array<ControlActionInfo, kControlActionCount>& ControlActions();

// The defaults, the shipped file, the player's bindings.json, then the settings' rebindings.
Bindings CurrentBindings(const Settings& settings);

// The action is driven by this key alone from now on (the settings change; nothing is applied);
// the key by its name in the bindings file ("K", "Left Shift").
void RebindKey(Settings& settings, ControlAction action, const std::string& keyName);
// ... and on a pad by this control alone (the D-pad's direction or a button, a trigger).
void RebindPad(Settings& settings, ControlAction action, const PadControl& control);
void ResetBindings(Settings& settings);

// What the panel shows: key names ("SPACE / Z"), pad control names ("A", "DPLEFT"); "-" for none.
std::string KeyLabel(const Bindings& bindings, ControlAction action);
std::string PadLabel(const Bindings& bindings, ControlAction action);

}  // namespace bb
