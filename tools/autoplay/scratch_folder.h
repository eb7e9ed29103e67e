#pragma once
// A folder of this process's own under the temporary folder, removed with the object. A game the
// search starts keeps its preferences, settings and log there: with every search's games in one
// shared folder, their stores met each other's data-folder lock and all but one ran unsaved, and
// their settings and logs overwrote each other.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace autoplay {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& tag)
      : _path(std::filesystem::temp_directory_path() / ("autoplay-" + tag + "-" + std::to_string(::getpid()))) {
    std::error_code ec;
    std::filesystem::create_directories(_path, ec);
  }
  ~ScratchFolder() {
    // Forked games share the object; only the process that made the folder removes it.
    if (::getpid() != _owner) return;
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string File(const std::string& name) const { return (_path / name).string(); }

 private:
  std::filesystem::path _path;
  pid_t _owner = ::getpid();
};

}  // namespace autoplay
