#pragma once
// The player's loudness, on top of each source's own volume: one scale for the sources marked as
// music, one for every other source (the effects). Set from the settings; 1 is the sources' own
// volume, 0 silence. A change reaches what plays by the end of the frame.
#include <algorithm>

namespace bb {

class AudioMix {
 public:
  static void SetMusicVolume(float v) { _music = std::clamp(v, 0.0f, 1.0f); }
  static void SetEffectsVolume(float v) { _effects = std::clamp(v, 0.0f, 1.0f); }
  static float musicVolume() { return _music; }
  static float effectsVolume() { return _effects; }
  static float ScaleFor(bool music) { return music ? _music : _effects; }

 private:
  static inline float _music = 1;
  static inline float _effects = 1;
};

}  // namespace bb
