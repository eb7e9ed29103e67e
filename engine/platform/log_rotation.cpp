/*
 * Shifts the numbered logs by renaming; it has to run before the log is opened, as an open file
 * would follow its rename.
 */
#include "engine/platform/log_rotation.h"

#include <filesystem>

#include "engine/platform/log.h"

namespace bb {

void RotateLogFiles(const std::string& path, int keep) {
  namespace fs = std::filesystem;
  auto numbered = [&](int n) { return n == 0 ? path : path + "." + std::to_string(n); };
  std::error_code ec;
  if (keep < 0) keep = 0;
  fs::remove(numbered(keep), ec);  // the oldest one kept drops off
  // Oldest first, so each target is free: with 2 kept, ".1" goes to ".2", then the log to ".1".
  for (int n = keep - 1; n >= 0; --n) {
    if (!fs::exists(numbered(n), ec)) continue;
    fs::rename(numbered(n), numbered(n + 1), ec);
    if (ec) Log::Warning("Log: cannot move " + numbered(n) + " to " + numbered(n + 1) + ": " + ec.message());
  }
  if (keep == 0) fs::remove(path, ec);
}

}  // namespace bb
