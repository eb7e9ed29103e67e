#pragma once
// The log keeps the last few runs instead of growing for ever: each run starts a fresh file and
// the earlier ones move down a place ("brickbound.log" -> "brickbound.log.1" -> ... ), the oldest
// dropping off the end.
#include <string>

namespace bb {

// Moves `path` to "<path>.1", "<path>.1" to "<path>.2" and so on, keeping `keep` earlier runs
// (`keep` 0 only removes `path`). Files that are not there are skipped; a rename that fails is
// logged and the rotation goes on, so a run always gets its own log.
void RotateLogFiles(const std::string& path, int keep);

}  // namespace bb
