#pragma once
// 16-bit mono PCM WAV output.
#include <string>

#include "tools/sfxgen/synth.h"

namespace sfxgen {

// Writes the buffer, clamped to [-1, 1], as a 16-bit mono WAV at kRate.
void WriteWav(const std::string& file, const Buffer& buffer);

}  // namespace sfxgen
