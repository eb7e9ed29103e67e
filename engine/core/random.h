#pragma once
// The game's one source of random draws, seeded by `--seed`, so a run replays exactly.
#include <cstdint>

namespace bb {

class Random {
 public:
  static void InitState(uint64_t seed);
  static float value();                     // [0, 1)
  static float Range(float min, float max);  // [min, max)
  static int Range(int min, int max);        // [min, max), as the common engines' integer form
};

}  // namespace bb
