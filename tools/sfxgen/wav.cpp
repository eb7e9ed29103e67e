/*
 * Serialises a sample buffer to disk as a canonical 44-byte RIFF header followed by 16-bit
 * samples, with every multi-byte number going through two helpers that emit low byte first on any
 * host.
 */
#include "tools/sfxgen/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace sfxgen {

namespace {
void Put32(std::ofstream& out, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff), static_cast<char>((v >> 16) & 0xff),
                     static_cast<char>((v >> 24) & 0xff)};
  out.write(b, 4);
}
void Put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
  out.write(b, 2);
}
}  // namespace

void WriteWav(const std::string& file, const Buffer& buffer) {
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream out(file, std::ios::binary);
  const auto& s = buffer.Samples();
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size excludes its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk, 8 for the data
  // header.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataBytes);
  for (float v : s) {
    const double c = std::clamp(static_cast<double>(v), -1.0, 1.0);
    // Scaling by 32767 keeps both ends in range: -1.0 becomes -32767, stored as bytes 01 80.
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0))));
  }
  // Stream errors stick, so this one test also catches a failed open.
  if (!out) {
    std::fprintf(stderr, "sfxgen: cannot write %s\n", file.c_str());
    std::exit(1);
  }
}

}  // namespace sfxgen
