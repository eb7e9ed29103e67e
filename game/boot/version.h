#pragma once
// The game's version, shown by `--version`, in every run's log header and in recordings (a replay
// on another version says so). Keep it equal to the project version in CMakeLists.txt, which the
// installed metainfo and man page carry.
namespace bb {

inline constexpr const char* kGameVersion = "0.9.0";

}  // namespace bb
