#pragma once
// The game's version, shown by `--version` and in every run's log header.
namespace bb {

inline constexpr const char* kGameVersion = "0.9.0";

}  // namespace bb
