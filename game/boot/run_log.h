#pragma once
// Each run's log: a file of its own in the user's data folder (the last few runs are kept), opened
// with a header line naming the version, the date, the renderer and the content folder, so a log
// a player sends in says what it came from.
#include <string>

namespace bb {

inline constexpr int kLogRunsKept = 4;  // earlier runs kept beside the current one

// "brickbound.log" in `folder`, after moving the earlier runs down a place.
void StartRunLog(const std::string& folder);
// "Brickbound 0.9.0, run of 2026-12-24 11:30:05 UTC, renderer opengl, content /.../content"
std::string RunHeader(const std::string& renderer, const std::string& contentFolder);

}  // namespace bb
