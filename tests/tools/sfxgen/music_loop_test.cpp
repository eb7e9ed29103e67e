// The shipped music as the player hears it on repeat: each track is a whole number of bars at its
// tempo, and the join from its last sample back to its first is as smooth as the music around it
// (no click from a cut-off tail, no silent gap, no jump in level).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace bb::test {
namespace {

struct Pcm {
  int rate = 0;
  int channels = 0;
  int bits = 0;
  std::vector<double> samples;  // -1..1
};

std::uint32_t Le(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// The format and data chunks of a RIFF/WAVE file; an empty result when it is not one.
Pcm ReadWav(const std::string& file) {
  Pcm pcm;
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return pcm;
  for (size_t at = 12; at + 8 <= b.size();) {
    const size_t size = Le(b.data() + at + 4, 4);
    const unsigned char* body = b.data() + at + 8;
    if (at + 8 + size > b.size()) break;
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
      pcm.channels = static_cast<int>(Le(body + 2, 2));
      pcm.rate = static_cast<int>(Le(body + 4, 4));
      pcm.bits = static_cast<int>(Le(body + 14, 2));
    } else if (std::memcmp(b.data() + at, "data", 4) == 0 && pcm.bits == 16) {
      for (size_t i = 0; i + 1 < size; i += 2)
        pcm.samples.push_back(static_cast<std::int16_t>(Le(body + i, 2)) / 32768.0);
    }
    at += 8 + size + (size & 1);
  }
  return pcm;
}

double Rms(const std::vector<double>& s, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count; ++i) sum += s[i] * s[i];
  return std::sqrt(sum / static_cast<double>(count));
}

// Sample i of the track played on repeat.
double Looped(const std::vector<double>& s, long i) {
  const long n = static_cast<long>(s.size());
  return s[static_cast<size_t>(((i % n) + n) % n)];
}

struct Track {
  const char* file;
  double bpm;
};
std::ostream& operator<<(std::ostream& out, const Track& t) { return out << t.file; }

class MusicLoopTest : public ::testing::TestWithParam<Track> {
 protected:
  void SetUp() override {
    pcm = ReadWav(std::string(BB_CONTENT_DIR) + "/Audio/" + GetParam().file + ".wav");
    ASSERT_FALSE(pcm.samples.empty()) << GetParam().file << ": not a 16-bit WAV";
  }
  Pcm pcm;
};

TEST_P(MusicLoopTest, IsMonoAndWholeBarsLong) {
  EXPECT_EQ(pcm.channels, 1);
  EXPECT_EQ(pcm.rate, 22050);
  const double samplesPerBar = 4 * 60.0 / GetParam().bpm * pcm.rate;
  const double bars = static_cast<double>(pcm.samples.size()) / samplesPerBar;
  EXPECT_GE(bars, 8.0) << "long enough not to tire on repeat";
  // Within a sample of a whole bar: the beat runs on across the join without a stumble.
  EXPECT_LE(std::fabs(bars - std::round(bars)) * samplesPerBar, 1.0) << bars << " bars";
}

TEST_P(MusicLoopTest, JoinsItsEndToItsStartWithoutAClick) {
  const std::vector<double>& s = pcm.samples;
  const long n = static_cast<long>(s.size());
  // The step across the seam against the steps of the music on either side of it: a tail cut
  // off or a loop that starts from silence steps far further than the music around it does.
  const long near = pcm.rate / 100;  // 10 ms
  double around = 0;
  for (long i = -near; i < near; ++i)
    if (i != -1) around = std::max(around, std::fabs(Looped(s, i + 1) - Looped(s, i)));
  const double seam = std::fabs(s.front() - s.back());
  EXPECT_LE(seam, 1.5 * around + 1e-3) << "step " << seam << " at the seam, at most " << around << " around it";
  double inside = 0;
  for (long i = 0; i + 1 < n; ++i) inside = std::max(inside, std::fabs(s[static_cast<size_t>(i + 1)] - s[static_cast<size_t>(i)]));
  EXPECT_LE(seam, inside);
}

TEST_P(MusicLoopTest, KeepsItsLevelAcrossTheJoin) {
  const std::vector<double>& s = pcm.samples;
  const size_t beat = static_cast<size_t>(60.0 / GetParam().bpm * pcm.rate);
  const double track = Rms(s, 0, s.size());
  const double last = Rms(s, s.size() - beat, beat), first = Rms(s, 0, beat);
  // Neither a gap of silence at the end nor one at the start, and no sudden swell.
  EXPECT_GT(last, 0.3 * track) << "last beat";
  EXPECT_GT(first, 0.3 * track) << "first beat";
  EXPECT_LT(std::max(first, last) / std::min(first, last), 3.0);
}

INSTANTIATE_TEST_SUITE_P(ShippedTracks, MusicLoopTest,
                         ::testing::Values(Track{"mainMusicMfx", 140}, Track{"snowMusicMfx", 126},
                                           Track{"desertMusicMfx", 105}, Track{"castleMusicMfx", 150},
                                           Track{"bonusMusicMfx", 112}, Track{"homeMusic", 96}),
                         [](const ::testing::TestParamInfo<Track>& info) { return std::string(info.param.file); });

}  // namespace
}  // namespace bb::test
