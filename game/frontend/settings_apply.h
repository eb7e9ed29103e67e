#pragma once
// Puts the player's settings into effect: the volumes on the mixer, the rebindings on the input
// devices, fullscreen and the window's size on the window. At boot the settings file is applied
// (with `--fullscreen` / `--window` deciding fullscreen for that run only); afterwards fullscreen
// and the window size are remembered whenever the player changes them, by F11 or the panel.
#include "engine/platform/settings_store.h"

namespace bb {

class VideoOutput;

// Applies the volumes and the rebindings (fullscreen and the window are set at boot and by
// ChangeSettings; the renderer is read when the window is made). Reinstalls the input devices
// only when they are installed and the bindings changed.
void ApplySettings(const Settings& settings);

// Stores `settings` and applies them, fullscreen too when it changed: what the settings panel
// calls on every change.
void ChangeSettings(const Settings& settings);

}  // namespace bb
