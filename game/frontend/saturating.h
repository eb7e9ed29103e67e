#pragma once
// Sums on values read from the preferences store, which nothing validates: a stored balance near
// the 32-bit limit must stay there rather than wrap round to a negative one.
#include <cstdint>
#include <limits>

namespace bb {

constexpr int Saturate(int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}
constexpr int SaturatingAdd(int a, int b) { return Saturate(static_cast<int64_t>(a) + b); }
constexpr int SaturatingSub(int a, int b) { return Saturate(static_cast<int64_t>(a) - b); }

}  // namespace bb
