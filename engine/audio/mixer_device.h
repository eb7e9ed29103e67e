#pragma once
// The sound device of windowed runs, on SDL2_mixer. Each source plays its clip on a channel of its
// own; its one-shots take further channels from a shared pool, so several overlap. A muted source
// keeps its channels running at volume 0. Headless runs open no device at all.
//
// Installed as AudioDevice::current and as an engine system: at the end of each frame it applies
// mute and volume values that game code wrote straight into a source's fields.
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"

namespace bb {

class MixerDevice : public AudioDevice, public EngineSystem {
 public:
  // Opens the default output; null with `error` set when there is none (the game then runs silent).
  static std::unique_ptr<MixerDevice> Open(std::string* error);
  ~MixerDevice() override;

  void Play(AudioSource& source) override;
  void PlayOneShot(AudioSource& source, AudioClip& clip, float volumeScale) override;
  void Stop(AudioSource& source) override;
  void SettingsChanged(AudioSource& source) override;
  void Release(AudioSource& source) override;
  void EndFrame() override;
  void SceneUnloaded() override {}

  int channelCount() const;

  struct Impl;

 private:
  explicit MixerDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace bb
