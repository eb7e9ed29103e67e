// sfxgen: synthesises the game's sound effects and music into WAV files (16-bit mono,
// 22050 Hz) under <content-dir>/Audio/. Usage: sfxgen <content-dir>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/sfxgen/effects.h"
#include "tools/sfxgen/music.h"
#include "tools/sfxgen/wav.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
    std::fprintf(stderr, "usage: sfxgen <content-dir>\n");
    return argc == 2 ? 0 : 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "Audio";
  int count = 0;
  for (auto& [name, buffer] : sfxgen::Effects()) {
    buffer.Fade(0.002, 0.01);
    buffer.Normalize(0.708);  // -3 dBFS: headroom for effects that overlap
    buffer.LimitRms(0.3);     // a dense one (a held square) no louder than the rest
    sfxgen::WriteWav((dir / (name + ".wav")).string(), buffer);
    ++count;
  }
  for (const auto& song : sfxgen::Songs()) {
    sfxgen::Buffer buffer = sfxgen::Render(song);
    buffer.SoftClip(1.6);
    buffer.Normalize(0.84);  // -1.5 dBFS
    buffer.LimitRms(0.3);    // a busy track no louder than the others when the music switches
    sfxgen::WriteWav((dir / (song.name + ".wav")).string(), buffer);
    ++count;
  }
  std::printf("sfxgen: wrote %d clips under %s\n", count, dir.string().c_str());
  return 0;
}
