#pragma once
// Arithmetic on values read from the preferences store. The store takes any 32-bit value and is
// not validated, so a coin balance or a level number may already sit at a limit; sums and
// differences stop there instead of wrapping round (which would also be undefined behaviour).
#include <cstdint>
#include <limits>

namespace bb {

constexpr int SaturatingAdd(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

constexpr int SaturatingSub(int a, int b) {
  const std::int64_t diff = static_cast<std::int64_t>(a) - b;
  if (diff > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (diff < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(diff);
}

}  // namespace bb
