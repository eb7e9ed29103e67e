// A clip converted to the device's format as a loop: the right length, and a join from its end
// back to its start as smooth as the waveform anywhere else.
#include "engine/audio/loop_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace bb::test {
namespace {

struct Case {
  const char* name;
  int rate;
  int channels;
  int frames;  // of the 22050 Hz mono source
};
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

// A loud low tone with a whole number of periods, at its peak where the clip ends and starts:
// played on repeat it is one unbroken wave, so any step at the join comes from the conversion.
std::vector<Uint8> Tone(int frames) {
  std::vector<Uint8> bytes(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    const double v = 0.8 * std::cos(2 * 3.14159265358979323846 * 4.0 * i / frames);
    const auto s = static_cast<std::int16_t>(std::lround(v * 32767));
    std::memcpy(bytes.data() + i * 2, &s, 2);
  }
  return bytes;
}

// The first channel of 16-bit frames.
std::vector<int> FirstChannel(const std::vector<Uint8>& bytes, int channels) {
  std::vector<int> v;
  for (size_t at = 0; at + 2 <= bytes.size(); at += static_cast<size_t>(channels) * 2) {
    std::int16_t s;
    std::memcpy(&s, bytes.data() + at, 2);
    v.push_back(s);
  }
  return v;
}

class LoopConversionTest : public ::testing::TestWithParam<Case> {};

TEST_P(LoopConversionTest, KeepsTheLengthAndASmoothJoin) {
  const Case& c = GetParam();
  const std::vector<Uint8> in = Tone(c.frames);
  std::vector<Uint8> out;
  ASSERT_TRUE(ConvertAsLoop({AUDIO_S16SYS, 1, 22050}, in.data(), in.size(), {AUDIO_S16SYS, c.channels, c.rate}, out));
  const std::vector<int> s = FirstChannel(out, c.channels);
  const double expected = static_cast<double>(c.frames) * c.rate / 22050.0;
  EXPECT_LE(std::fabs(static_cast<double>(s.size()) - expected), 1.0) << s.size() << " frames";
  ASSERT_GT(s.size(), 2u);
  // Steps away from the ends, where a conversion's edge effects cannot reach.
  int inside = 0;
  for (size_t i = s.size() / 4; i < s.size() * 3 / 4; ++i) inside = std::max(inside, std::abs(s[i + 1] - s[i]));
  const int join = std::abs(s.front() - s.back());
  EXPECT_LE(join, inside + inside / 10 + 2) << "the step from the last frame to the first";
  // Still the same tone at full level, not faded in or out at the ends.
  const int peak = std::abs(*std::max_element(s.begin(), s.end(), [](int a, int b) { return std::abs(a) < std::abs(b); }));
  EXPECT_NEAR(peak, 0.8 * 32767, 0.03 * 32767);
}

INSTANTIATE_TEST_SUITE_P(Formats, LoopConversionTest,
                         ::testing::Values(Case{"Stereo44100", 44100, 2, 4410}, Case{"Stereo48000", 48000, 2, 4410},
                                           Case{"Mono22050", 22050, 1, 4410},
                                           // Shorter than the stretch wrapped round each end.
                                           Case{"TinyClip", 44100, 2, 120}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LoopConversion, NothingToConvertIsRefused) {
  std::vector<Uint8> out{1, 2, 3};
  const Uint8 half[1] = {0};
  EXPECT_FALSE(ConvertAsLoop({AUDIO_S16SYS, 1, 22050}, half, sizeof half, {AUDIO_S16SYS, 2, 44100}, out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(ConvertAsLoop({AUDIO_S16SYS, 0, 22050}, half, sizeof half, {AUDIO_S16SYS, 2, 44100}, out));
}

}  // namespace
}  // namespace bb::test
