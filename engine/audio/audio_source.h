#pragma once
// Plays a clip from its object. The state is kept here so headless runs and tests see the same
// playing/stopped answers as a run with a sound device; a device, when installed, does the mixing.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace bb {

class AudioSource;

// What the sound backend offers to sources; none is installed in headless runs.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Play(AudioSource& source) = 0;
  virtual void PlayOneShot(AudioSource& source, AudioClip& clip, float volumeScale) = 0;
  virtual void Stop(AudioSource& source) = 0;
  virtual void SettingsChanged(AudioSource& source) = 0;  // mute, volume, loop
  // The source is going away: stop whatever it still plays and forget it.
  virtual void Release(AudioSource& /*source*/) {}
  static AudioDevice* current;
};

class AudioSource : public Component {
 public:
  AudioClip* clip = nullptr;
  bool mute = false;  // a muted source keeps playing, silently
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool music = false;  // scaled by the player's music volume; else by the effects volume

  // The volume a device plays at: `volume` times the player's scale for the source's kind.
  float MixedVolume() const;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Starts the clip from its beginning (restarts it when already playing).
  void Play();
  // Ends the clip and the one-shots still sounding.
  void Stop();
  // Plays a clip once over whatever the source already plays, at volume x volumeScale; does not
  // change `clip` or isPlaying.
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
  // The source's own clip is running (looping, or not yet at its end); muted counts as playing.
  bool isPlaying() const;
  void SetMute(bool value);
  void SetVolume(float value);

  // Runtime bookkeeping shared with the device.
  double _startedAt = -1;  // unscaled time of the last Play
  bool _playing = false;
  int _lastOneShotsThisFrame = 0;
  void* _deviceData = nullptr;
};

}  // namespace bb
