#pragma once
// The one-shot effects, one function per clip of the audio manager.
#include <string>
#include <utility>
#include <vector>

#include "tools/sfxgen/synth.h"

namespace sfxgen {

// Clip name (as the audio manager calls it) and its sound.
std::vector<std::pair<std::string, Buffer>> Effects();

}  // namespace sfxgen
