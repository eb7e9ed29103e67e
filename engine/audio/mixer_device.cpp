#include "engine/audio/mixer_device.h"

namespace bb {

struct MixerDevice::Impl {};
std::unique_ptr<MixerDevice> MixerDevice::Open(std::string* error) {
  if (error) *error = "not yet";
  return nullptr;
}
MixerDevice::MixerDevice(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
MixerDevice::~MixerDevice() = default;
void MixerDevice::Play(AudioSource&) {}
void MixerDevice::PlayOneShot(AudioSource&, AudioClip&, float) {}
void MixerDevice::Stop(AudioSource&) {}
void MixerDevice::SettingsChanged(AudioSource&) {}
void MixerDevice::Release(AudioSource&) {}
void MixerDevice::EndFrame() {}
int MixerDevice::channelCount() const { return 0; }

}  // namespace bb
