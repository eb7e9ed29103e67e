// The shipped one-shot effects: short, small, clean at both ends, each its own sound, and the
// tonal ones moving the way their moment does (a jump rises, a death falls).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace bb::test {
namespace {

// The 16-bit mono samples of a WAV file written by sfxgen (a 44-byte header, then the data).
std::vector<int> Samples(const std::string& file, int* rate) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int> s;
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 36, "data", 4) != 0) return s;
  const int channels = b[22] | (b[23] << 8);
  const int bits = b[34] | (b[35] << 8);
  *rate = b[24] | (b[25] << 8) | (b[26] << 16) | (b[27] << 24);
  if (channels != 1 || bits != 16) return s;
  for (size_t i = 44; i + 1 < b.size(); i += 2) {
    std::int16_t v;
    std::memcpy(&v, b.data() + i, 2);
    s.push_back(v);
  }
  return s;
}

struct Effect {
  const char* name;
  double maxSeconds;
};
std::ostream& operator<<(std::ostream& out, const Effect& e) { return out << e.name; }

const Effect kEffects[] = {
    {"characterJumpSfx", 0.4},       {"characterStrongJump", 0.8}, {"characterStompSfx", 0.4},
    {"characterHitBlock", 0.3},      {"characterDestroyBlockSfx", 0.8}, {"characterHitCoin", 0.6},
    {"mushRoomAppear", 1.0},         {"characterHitMushroom", 1.0}, {"characterGoDown", 1.0},
    {"characterKill", 0.6},          {"characterShoot", 0.3},       {"enemyShoot", 0.4},
    {"outOfTime", 2.5},              {"finishLevel", 3.5},
};

// The tonal effects whose pitch has one direction; a knock, a crunch, a chime or a fanfare has none.
struct Sweep {
  const char* name;
  bool rises;
};
std::ostream& operator<<(std::ostream& out, const Sweep& e) { return out << e.name; }

const Sweep kSweeps[] = {
    {"characterJumpSfx", true},     {"characterStrongJump", true}, {"mushRoomAppear", true},
    {"characterHitMushroom", true}, {"characterGoDown", false},    {"characterKill", false},
    {"characterShoot", false},      {"outOfTime", false},
};

std::vector<int> Load(const char* name, int* rate) {
  return Samples(std::string(BB_CONTENT_DIR) + "/Audio/" + name + ".wav", rate);
}

// Zero crossings a second over a stretch: for a tone, twice its pitch.
double CrossingRate(const std::vector<int>& s, size_t from, size_t to, int rate) {
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  return crossings * static_cast<double>(rate) / static_cast<double>(to - from);
}

class EffectTest : public ::testing::TestWithParam<Effect> {};
class SweepTest : public ::testing::TestWithParam<Sweep> {};

TEST_P(EffectTest, IsShortAndStartsAndEndsInSilence) {
  int rate = 0;
  const std::vector<int> s = Load(GetParam().name, &rate);
  ASSERT_FALSE(s.empty()) << "not a 16-bit mono WAV";
  EXPECT_EQ(rate, 22050);
  EXPECT_LE(static_cast<double>(s.size()) / rate, GetParam().maxSeconds);
  EXPECT_LE(std::abs(s.front()), 64) << "a click as it starts";
  EXPECT_LE(std::abs(s.back()), 64) << "a click as it stops";
}

TEST_P(SweepTest, MovesInPitchTheWayItsMomentDoes) {
  const Sweep& e = GetParam();
  int rate = 0;
  const std::vector<int> s = Load(e.name, &rate);
  ASSERT_FALSE(s.empty());
  // The sounding part only: from the first to the last sample above a tenth of the peak.
  int peak = 0;
  for (int v : s) peak = std::max(peak, std::abs(v));
  size_t first = 0, last = s.size() - 1;
  while (first < last && std::abs(s[first]) < peak / 10) ++first;
  while (last > first && std::abs(s[last]) < peak / 10) --last;
  const size_t third = (last - first) / 3;
  ASSERT_GT(third, 100u);
  const double early = CrossingRate(s, first, first + third, rate);
  const double late = CrossingRate(s, last - third, last, rate);
  if (e.rises) EXPECT_GT(late, early * 1.15) << early << " then " << late << " crossings/s";
  else EXPECT_LT(late, early / 1.15) << early << " then " << late << " crossings/s";
}

INSTANTIATE_TEST_SUITE_P(Shipped, EffectTest, ::testing::ValuesIn(kEffects),
                         [](const ::testing::TestParamInfo<Effect>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Shipped, SweepTest, ::testing::ValuesIn(kSweeps),
                         [](const ::testing::TestParamInfo<Sweep>& info) { return std::string(info.param.name); });

TEST(EffectSet, NoTwoEffectsAreTheSameSound) {
  std::vector<std::vector<int>> seen;
  for (const Effect& e : kEffects) {
    int rate = 0;
    std::vector<int> s = Load(e.name, &rate);
    for (const auto& other : seen) EXPECT_NE(s, other) << e.name;
    seen.push_back(std::move(s));
  }
}

}  // namespace
}  // namespace bb::test
