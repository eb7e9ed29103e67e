/*
 * Opens the log file for a run and builds the line that identifies that run. The two functions
 * share no state, so putting the header into the log is left to the caller.
 */
#include "game/boot/run_log.h"

#include <ctime>
#include <filesystem>

#include "engine/platform/log.h"
#include "engine/platform/log_rotation.h"
#include "game/boot/version.h"

namespace bb {

void StartRunLog(const std::string& folder) {
  std::string path = folder + "/brickbound.log";
  // Rotation has to come before opening, or the new run would write to the file that is about to
  // be moved.
  RotateLogFiles(path, kLogRunsKept);
  Log::OpenFile(path);
}

std::string RunHeader(const std::string& renderer, const std::string& contentFolder) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", &utc);
  std::error_code ec;
  std::filesystem::path content = std::filesystem::absolute(contentFolder, ec);
  // A path that cannot be made absolute is printed as it was given, so the header is still
  // produced.
  return std::string("Brickbound ") + kGameVersion + ", run of " + date + ", renderer " + renderer + ", content " +
         (ec ? contentFolder : content.lexically_normal().string());
}

}  // namespace bb
