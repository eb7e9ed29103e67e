/*
 * Fills an AudioClip with the length, rate and channel count of its WAV file, reading chunk
 * headers but no samples. LoadFromContent builds the file name and calls ReadWavInfo, which opens
 * the file, lets ReadWavHeader walk the chunks and closes it again. If that fails, the loader logs
 * one error and returns null.
 */
#include "engine/audio/audio_clip.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "engine/core/resources.h"
#include "engine/platform/file_read.h"
#include "engine/platform/log.h"

namespace bb {

namespace {

// Reads from the file's current place, or skips ahead.
struct WavStream {
  int fd = -1;
  bool read(char* into, std::size_t n) { return ::read(fd, into, n) == static_cast<ssize_t>(n); }
  bool read(unsigned char* into, std::size_t n) { return read(reinterpret_cast<char*>(into), n); }
  // Seeking past the end succeeds; the read that follows then fails and ends the walk.
  void skip(std::uint32_t n) { ::lseek(fd, static_cast<off_t>(n), SEEK_CUR); }
};

bool ReadWavHeader(WavStream f, float& seconds, int& frequency, int& channels) {
  char riff[12];
  if (!f.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;
  uint32_t byteRate = 0;
  bool haveFormat = false;
  // Bounds the walk, so a file made of countless small chunks is given up after 64.
  for (int guard = 0; guard < 64; ++guard) {
    char id[4];
    unsigned char sz[4];
    if (!f.read(id, 4) || !f.read(sz, 4)) return false;
    // Little-endian; the top byte is widened first so that its shift cannot reach an int's sign
    // bit.
    uint32_t size = sz[0] | (sz[1] << 8) | (sz[2] << 16) | (uint32_t(sz[3]) << 24);
    if (std::memcmp(id, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !f.read(fmt, 16)) return false;
      channels = fmt[2] | (fmt[3] << 8);
      frequency = static_cast<int>(fmt[4] | (fmt[5] << 8) | (fmt[6] << 16) | (uint32_t(fmt[7]) << 24));
      byteRate = fmt[8] | (fmt[9] << 8) | (fmt[10] << 16) | (uint32_t(fmt[11]) << 24);
      haveFormat = true;
      // Chunks are padded to an even size: size 18 skips 2 more bytes, size 17 skips 1 and the pad
      // byte.
      f.skip(size - 16 + (size & 1));
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (!haveFormat || byteRate == 0) return false;
      // With 44100 bytes per second, a declared size of 88200 gives 2 seconds.
      seconds = static_cast<float>(size) / static_cast<float>(byteRate);
      return true;
    } else {
      f.skip(size + (size & 1));
    }
  }
  return false;
}

}  // namespace

bool ReadWavInfo(const std::string& file, float& seconds, int& frequency, int& channels) {
  ReadResult opened;
  std::string error;
  const int fd = OpenRegularFile(file, opened, &error);
  if (fd < 0) return false;
  const bool read = ReadWavHeader(WavStream{fd}, seconds, frequency, channels);
  ::close(fd);
  return read;
}

std::unique_ptr<Asset> AudioClip::LoadFromContent(const std::string& path) {
  auto clip = std::make_unique<AudioClip>();
  clip->file = path + ".wav";
  if (!ReadWavInfo(Resources::ContentPath(clip->file), clip->length, clip->frequency, clip->channels)) {
    Log::Error("audio clip '" + path + "': no readable WAV file at " + clip->file);
    return nullptr;
  }
  return clip;
}

BB_REGISTER_TYPES { Resources::RegisterAssetLoader(typeid(AudioClip), &AudioClip::LoadFromContent); }

}  // namespace bb
