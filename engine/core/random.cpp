/*
 * Every draw advances one process-wide counter, so the order of calls across the program decides
 * which caller gets which number.
 */
#include "engine/core/random.h"

namespace bb {
namespace {
uint64_t g_state = 0x853c49e6748fea9bULL;

// splitmix64: small, fast, and the same sequence on every platform.
uint64_t Next() {
  uint64_t z = (g_state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) { g_state = seed * 0x9e3779b97f4a7c15ULL + 1; }
// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, just below 1.
float Random::value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ULL << 24); }
float Random::Range(float min, float max) { return min + (max - min) * value(); }
int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened before subtracting: from -2000000000 to 2000000000 the span is 4000000000, too large
  // for an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

}  // namespace bb
