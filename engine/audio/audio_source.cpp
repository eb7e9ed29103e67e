/*
 * Keeps a source's playing state by the unscaled clock and passes each command on to the current
 * device when there is one. Play stamps the start time and isPlaying compares the elapsed time
 * with the clip's length, so the answer needs no device.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_mix.h"

#include "engine/core/reflection.h"
#include "engine/core/time.h"

namespace bb {

AudioDevice* AudioDevice::current = nullptr;

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  // The mixer device keeps a pointer to the source and reads it at frame end, so it must drop it
  // here.
  if (AudioDevice::current) AudioDevice::current->Release(*this);
}

void AudioSource::Play() {
  if (!clip) return;
  _playing = true;
  _startedAt = Time::unscaledTime;
  if (AudioDevice::current) AudioDevice::current->Play(*this);
}

// Ends the clip and any one-shots still sounding, as the common engines do.
void AudioSource::Stop() {
  _playing = false;
  if (AudioDevice::current) AudioDevice::current->Stop(*this);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot) return;
  ++_lastOneShotsThisFrame;
  if (AudioDevice::current) AudioDevice::current->PlayOneShot(*this, *oneShot, volumeScale);
}

bool AudioSource::isPlaying() const {
  if (!_playing || !clip) return false;
  if (loop) return true;
  // _playing stays set when a clip runs out; the clock decides. A 3-second clip started at 10
  // reports false from 13 on.
  return Time::unscaledTime - _startedAt < clip->length;
}

void AudioSource::SetMute(bool value) {
  mute = value;
  if (AudioDevice::current) AudioDevice::current->SettingsChanged(*this);
}

void AudioSource::SetVolume(float value) {
  volume = value < 0 ? 0 : (value > 1 ? 1 : value);
  if (AudioDevice::current) AudioDevice::current->SettingsChanged(*this);
}

// Volume 0.5 under a music scale of 0.4 gives 0.2; mute is not counted in.
float AudioSource::MixedVolume() const { return volume * AudioMix::ScaleFor(music); }

BB_REGISTER_TYPES {
  TypeRegistry::Component<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("mute", &AudioSource::mute)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("music", &AudioSource::music);
}

}  // namespace bb
