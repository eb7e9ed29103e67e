#pragma once
// Converts a clip's PCM samples to the sound device's format as a loop. A converter that sees a
// clip alone pads it with silence at both ends, so a resampled clip repeated end to start dips
// towards zero at the join: a click on every pass of a looping track. Here the converter sees the
// clip's end before its start and its start after its end, and the join stays as smooth as the
// clip itself. For a one-shot, which starts and ends in silence anyway, the result is the same
// as a plain conversion.
#include <SDL.h>

#include <cstddef>
#include <vector>

namespace bb {

struct PcmFormat {
  SDL_AudioFormat format = AUDIO_S16SYS;
  int channels = 1;
  int rate = 22050;
};

// Converts `bytes` bytes of whole frames in `from` to `to`, into `out`. False (and `out` empty)
// when there is no whole frame or SDL cannot convert between the two formats.
bool ConvertAsLoop(const PcmFormat& from, const Uint8* data, std::size_t bytes, const PcmFormat& to,
                   std::vector<Uint8>& out);

}  // namespace bb
