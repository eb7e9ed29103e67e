/*
 * Keeps each fuzz process's files in a folder named by its process id, so workers running side by
 * side do not overwrite each other's input.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/log.h"

namespace bb::fuzz {

const std::string& ScratchDir() {
  static const std::string dir = [] {
    auto path = std::filesystem::temp_directory_path() / ("brickbound-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return dir;
}

std::string WriteScratch(const std::string& relative, std::string_view data) {
  const std::filesystem::path path = std::filesystem::path(ScratchDir()) / relative;
  std::filesystem::create_directories(path.parent_path());
  // The stream closes as the function returns, so the caller can open the returned path at once.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  return path.string();
}

void QuietLog() { Log::SetQuiet(true); }

}  // namespace bb::fuzz
