#pragma once
// Runs the brickbound executable in a test and captures what it prints.
#include <sys/types.h>

#include <string>
#include <vector>

namespace bb::test {

struct AppRun {
  int status = -1;
  std::string out;  // stdout
  std::string err;  // stderr
  std::string lastLine() const;
};

// A run summary without "rssKb", the process's resident memory, which two equal runs need not share.
std::string WithoutMemory(const std::string& summaryLine);

// Arguments are passed as they are (no shell); stdout and stderr are captured separately.
AppRun RunApp(const std::vector<std::string>& args);

// Waits at most `seconds` for the child `pid` to end, then kills it: a child that never ends (one
// waiting for a window that never comes) fails its test instead of stopping the whole run. Its
// exit status, 128 + the signal that ended it, or -1 when it had to be killed.
int WaitForExit(pid_t pid, double seconds);
// The longest a whole run of the game in a test may take (the soak test's, under the sanitizers).
inline constexpr double kRunDeadlineSeconds = 600;

// A fresh folder under /tmp, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return _path; }
  std::string File(const std::string& name) const { return _path + "/" + name; }

 private:
  std::string _path;
};

}  // namespace bb::test
