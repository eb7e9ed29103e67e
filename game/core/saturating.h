#pragma once
// Arithmetic on values read from the preferences store. The store takes any 32-bit value and is
// not validated, so a coin balance or a level number may already sit at a limit; sums and
// differences stop there instead of wrapping round (which would also be undefined behaviour).
#include <cstdint>
#include <limits>

namespace bb {

// A wide intermediate result clamped into an int.
constexpr int Saturate(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}
constexpr int SaturatingAdd(int a, int b) { return Saturate(static_cast<std::int64_t>(a) + b); }
constexpr int SaturatingSub(int a, int b) { return Saturate(static_cast<std::int64_t>(a) - b); }

}  // namespace bb
