#pragma once
// A sound in the content folder: "Audio/jump" is Audio/jump.wav.
#include <string>

#include "engine/core/reflection.h"

namespace bb {

class AudioClip : public Asset {
 public:
  std::string file;
  float length = 0;  // seconds, from the WAV header
  int frequency = 0;
  int channels = 0;

  static std::unique_ptr<Asset> LoadFromContent(const std::string& path);
};

// Reads length, rate and channel count from a RIFF/WAVE header; false when it is not one.
bool ReadWavInfo(const std::string& file, float& seconds, int& frequency, int& channels);

}  // namespace bb
