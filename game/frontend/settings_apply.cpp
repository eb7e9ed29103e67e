/*
 * Carries settings from the store to the mixer, touch controls, input devices and window, and
 * carries window changes back to the store. A boot hook applies the stored state once and then
 * takes the window as it stands for a baseline. From then on the keeper compares the window with
 * that baseline at the end of each frame, while ChangeSettings handles changes made in code.
 */
#include "game/frontend/settings_apply.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_mix.h"
#include "engine/backends/video_output.h"
#include "engine/core/runtime.h"
#include "engine/input/devices/input_devices.h"
#include "engine/input/devices/touch_presence.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "game/core/boot_hooks.h"
#include "game/frontend/settings_bindings.h"
#include "game/frontend/settings_panel.h"

namespace bb {
namespace {

nlohmann::json appliedBindings;  // the rebindings the devices were installed with

// Keeps the settings in step with the window: F11 and a resized window are the player's choice
// as much as the panel. What a launch flag did at boot is the starting point, not a change.
// The "Settings" button opens the panel from anywhere.
class SettingsKeeper : public EngineSystem {
 public:
  // Takes the present window as the baseline without storing it, so a fullscreen state forced by a
  // launch option is not saved as the player's choice.
  void Reset(VideoOutput* output) {
    _seen = false;
    Observe(output, false);
  }
  void BeginFrame() override {
    if (Input::GetButtonDown(InputButton::Settings) && !SettingsPanel::IsOpen()) SettingsPanel::Open();
  }
  void EndFrame() override {
    // Observing comes before the flush, so that a window change seen in this frame is already in
    // the store when Flush runs.
    Observe(RenderSystem::Get().output(), true);
    SettingsStore::Flush();
  }

 private:
  void Observe(VideoOutput* output, bool record) {
    if (!output) return;
    bool full = output->IsFullscreen();
    int w = 0, h = 0;
    output->WindowedSize(w, h);
    // Size counts only while windowed: the size reported in fullscreen is not a choice of window
    // size.
    if (record && _seen && (full != _full || (!full && (w != _w || h != _h)))) {
      Settings s = SettingsStore::Get();
      if (full != _full) s.fullscreen = full;
      // A window under the minimum on either side leaves the stored size alone, yet still becomes
      // the new baseline below.
      if (!full && w >= SettingsStore::kMinWindowSize && h >= SettingsStore::kMinWindowSize) {
        s.windowWidth = w;
        s.windowHeight = h;
      }
      SettingsStore::Set(s);
    }
    _full = full;
    _w = w;
    _h = h;
    _seen = true;
  }

  bool _seen = false;
  bool _full = false;
  int _w = 0, _h = 0;
};

SettingsKeeper keeper;

void SettingsBoot(const LaunchOptions& options) {
  Runtime& rt = Runtime::Get();
  // Removed before being added, so that a repeated boot does not register the same keeper twice.
  rt.RemoveSystem(&keeper);
  rt.AddSystem(&keeper);
  // Starts from "no rebindings", so ApplySettings reinstalls the devices if the stored settings
  // hold some.
  appliedBindings = nlohmann::json::object();

  const Settings& s = SettingsStore::Get();
  VideoOutput* output = RenderSystem::Get().output();
  if (output) {
    output->SetWindowedSize(s.windowWidth, s.windowHeight);
    // The launch option wins when given; otherwise the stored value is used.
    output->SetFullscreen(options.fullscreen.value_or(s.fullscreen));
  }
  ApplySettings(s);
  keeper.Reset(output);
}

[[maybe_unused]] const bool kRegistered = (AddBootHook(&SettingsBoot), true);

}  // namespace

void ApplySettings(const Settings& s) {
  // Settings hold whole percentages, the mixer takes fractions: 70 becomes 0.7.
  AudioMix::SetMusicVolume(static_cast<float>(s.musicVolume) / 100.0f);
  AudioMix::SetEffectsVolume(static_cast<float>(s.effectsVolume) / 100.0f);
  TouchPresence::SetAlways(s.touchControls);
  if (InputDevices::installed() && s.bindings != appliedBindings) {
    InputDevices::Install(CurrentBindings(s), ControllerDevice::SdlBackend());
    appliedBindings = s.bindings;
  }
}

void ChangeSettings(const Settings& settings) {
  // Read before Set replaces the stored value, or the comparison below would find no change.
  bool wasFullscreen = SettingsStore::Get().fullscreen;
  SettingsStore::Set(settings);
  VideoOutput* output = RenderSystem::Get().output();
  if (output && settings.fullscreen != wasFullscreen) output->SetFullscreen(settings.fullscreen);
  ApplySettings(SettingsStore::Get());
}

}  // namespace bb
