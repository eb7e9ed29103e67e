#include "engine/platform/links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/os_error.h"

extern char** environ;

namespace bb {
namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  // Only the text is lowered, so the prefix has to be given in lower case.
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

std::mutex g_childrenMutex;
std::vector<pid_t> g_children;

// The handler usually exits at once after passing the link on; collect it without waiting.
[[maybe_unused]] void ReapFinishedChildren() {  // unused in the browser build
  std::erase_if(g_children, [](pid_t pid) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    return r == pid || r < 0;
  });
}

}  // namespace

bool IsOpenableLink(const std::string& url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  for (const std::string scheme : {"http://", "https://", "mailto:"})
    if (StartsWithNoCase(url, scheme)) return url.size() > scheme.size();
  return false;
}

#if defined(__EMSCRIPTEN__)
// A page starts no programs; its links go through the link opener the web backend installs.
bool StartProgram(const std::string& program, const std::string&) {
  Log::Error("cannot start " + program + ": a browser page starts no programs");
  return false;
}
#else
bool StartProgram(const std::string& program, const std::string& argument) {
  std::lock_guard lock(g_childrenMutex);
  ReapFinishedChildren();
  std::string programCopy = program, argumentCopy = argument;
  char* argv[] = {programCopy.data(), argumentCopy.data(), nullptr};
  pid_t pid = 0;
  int err = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    Log::Error("cannot start " + program + ": " + ErrnoText(err));
    return false;
  }
  g_children.push_back(pid);
  return true;
}
#endif

}  // namespace bb
