#include "engine/platform/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>

#include "engine/platform/os_error.h"

namespace bb {
namespace {
std::mutex g_mutex;
FILE* g_file = nullptr;
bool g_quiet = false;
bool g_capturing = false;
std::vector<std::string> g_captured;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  // The fetch worker may log too, so lines are serialised.
  std::lock_guard lock(g_mutex);
  std::string text = std::string(Prefix(level)) + std::string(line);
  if (!g_quiet) std::fprintf(stderr, "%s\n", text.c_str());
  if (g_capturing) g_captured.push_back(std::string(line));
  if (g_file && (std::fprintf(g_file, "%s\n", text.c_str()) < 0 || std::fflush(g_file) != 0)) {
    // A full disk or a file-size limit: said once, and the run goes on logging to stderr.
    const std::string failed = "cannot write the log file (" + ErrnoText(errno) + "); logging to stderr only";
    std::fclose(g_file);
    g_file = nullptr;
    std::fprintf(stderr, "%s%s\n", Prefix(LogLevel::Error), failed.c_str());
    if (g_capturing) g_captured.push_back(failed);
  }
}

bool Log::OpenFile(const std::string& path) {
  std::string problem;
  {
    std::lock_guard lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    if (path.empty()) return true;
    // Not blocking: a FIFO in place of the log would otherwise hold the game until someone reads
    // it. Close-on-exec: the link handler and other children must not inherit the log file.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    struct stat st;
    if (fd < 0) {
      problem = ErrnoText(errno);
    } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      // The opened descriptor is tested, not the path, so the answer holds for the very file that
      // gets written.
      problem = "not a regular file";
      ::close(fd);
    } else {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      g_file = ::fdopen(fd, "a");
      if (!g_file) {
        // Taken before close(), which may change errno.
        problem = ErrnoText(errno);
        ::close(fd);
      }
    }
  }
  // Reported after the lock is released: Write takes the same mutex and would deadlock.
  if (!problem.empty()) Write(LogLevel::Warning, "cannot write the log file " + path + " (" + problem + "); logging to stderr only");
  return problem.empty();
}

void Log::SetQuiet(bool quiet) {
  std::lock_guard lock(g_mutex);
  g_quiet = quiet;
}

void Log::BeginCapture() {
  std::lock_guard lock(g_mutex);
  g_capturing = true;
  g_captured.clear();
}

std::vector<std::string> Log::EndCapture() {
  std::lock_guard lock(g_mutex);
  g_capturing = false;
  // The lines move out, so Captured() has to be asked before this.
  return std::move(g_captured);
}

bool Log::Captured(std::string_view fragment) {
  std::lock_guard lock(g_mutex);
  for (const auto& l : g_captured)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace bb
