#include "engine/audio/loop_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bb {

namespace {
// Far more frames than the resampler's filter reaches either side of a sample.
constexpr std::size_t kWrapFrames = 256;

std::size_t FrameBytes(const PcmFormat& f) {
  return static_cast<std::size_t>(SDL_AUDIO_BITSIZE(f.format) / 8) * static_cast<std::size_t>(f.channels);
}
}  // namespace

bool ConvertAsLoop(const PcmFormat& from, const Uint8* data, std::size_t bytes, const PcmFormat& to,
                   std::vector<Uint8>& out) {
  out.clear();
  const std::size_t inFrame = FrameBytes(from), outFrame = FrameBytes(to);
  if (inFrame == 0 || outFrame == 0) return false;
  const std::size_t frames = bytes / inFrame;
  if (frames == 0) return false;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, from.format, static_cast<Uint8>(from.channels), from.rate, to.format,
                        static_cast<Uint8>(to.channels), to.rate) < 0)
    return false;
  if (!cvt.needed) {
    out.assign(data, data + frames * inFrame);
    return true;
  }
  // The clip with its own end in front and its own start behind (repeated as often as a very
  // short clip needs), converted in one pass; then only the clip's own stretch is kept.
  const std::size_t wrap = kWrapFrames;
  const std::size_t padded = frames + 2 * wrap;
  std::vector<Uint8> work(padded * inFrame * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  for (std::size_t i = 0; i < padded; ++i) {
    const std::size_t src = (i + frames - wrap % frames) % frames;
    std::memcpy(work.data() + i * inFrame, data + src * inFrame, inFrame);
  }
  cvt.buf = work.data();
  cvt.len = static_cast<int>(padded * inFrame);
  if (SDL_ConvertAudio(&cvt) < 0) return false;
  const std::size_t converted = static_cast<std::size_t>(cvt.len_cvt) / outFrame;
  const double scale = static_cast<double>(converted) / static_cast<double>(padded);
  const std::size_t first = static_cast<std::size_t>(std::lround(static_cast<double>(wrap) * scale));
  const std::size_t count = std::min(converted - std::min(converted, first),
                                     static_cast<std::size_t>(std::lround(static_cast<double>(frames) * scale)));
  if (count == 0) return false;
  out.assign(work.data() + first * outFrame, work.data() + (first + count) * outFrame);
  return true;
}

}  // namespace bb
