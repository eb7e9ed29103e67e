// The preferences when the disk will not take a write: full (a file size limit stands in for a
// full disk) or a folder that cannot be written. The old file stays whole, the game goes on, one
// log line says why, and the next write that succeeds stores every current value.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "tests/engine/platform/temp_dir.h"

namespace bb {
namespace {

constexpr const char* kOldFile = "{\"Coin\": 7, \"Level\": 3}";

// Counts the log lines that report a failed save (they name the file).
int SaveFailureLines(const std::string& path) {
  int n = 0;
  for (const std::string& line : Log::EndCapture())
    if (line.find(path) != std::string::npos) ++n;
  return n;
}

// A fault as a pair: something that stops writes, and its undoing.
struct Fault {
  const char* name;
  std::function<bool(const std::string& dir)> begin;  // false: cannot be set up here
  std::function<void(const std::string& dir)> end;
  bool inChild;  // a resource limit must not outlive the case
};
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

bool LimitFileSize(const std::string&) {
  ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG instead of killing
  rlimit limit{16, RLIM_INFINITY};
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}
void LiftFileSize(const std::string&) {
  rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}
// chattr +i also holds against root, which ignores a folder's mode.
bool FreezeFolder(const std::string& dir) {
  if (::geteuid() != 0) return ::chmod(dir.c_str(), 0555) == 0;
  return std::system(("chattr +i '" + dir + "' 2>/dev/null").c_str()) == 0;
}
void ThawFolder(const std::string& dir) {
  if (::geteuid() != 0) ::chmod(dir.c_str(), 0755);
  else (void)std::system(("chattr -i '" + dir + "' 2>/dev/null").c_str());
}

// The scenario; returns a description of what went wrong, empty when all held.
std::string WriteThroughAFault(const Fault& fault, const std::string& dir) {
  const std::string path = dir + "/prefs.json";
  if (!PlayerPrefs::Open(path)) return "the old file did not open";
  if (!fault.begin(dir)) return "skip";
  Log::BeginCapture();
  for (int i = 0; i < 5; ++i) {  // several frames' worth of changes, each flushed
    PlayerPrefs::SetInt("Coin", 100 + i);
    PlayerPrefs::Flush();
  }
  const int lines = SaveFailureLines(path);
  const std::string onDisk = testing::ReadBytes(path);
  const int seen = PlayerPrefs::GetInt("Coin");
  fault.end(dir);
  PlayerPrefs::SetInt("Level", 4);
  PlayerPrefs::Flush();
  PlayerPrefs::Close();
  if (onDisk != kOldFile) return "the old file changed under the fault: " + onDisk;
  if (lines != 1) return "expected one log line about the failed save, got " + std::to_string(lines);
  if (seen != 104) return "the running game lost its value";
  PlayerPrefs::Open(path);
  const int coin = PlayerPrefs::GetInt("Coin"), level = PlayerPrefs::GetInt("Level");
  PlayerPrefs::Close();
  if (coin != 104 || level != 4)
    return "the next write stored Coin " + std::to_string(coin) + ", Level " + std::to_string(level);
  return "";
}

class PreferencesUnderFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(PreferencesUnderFaults, KeepTheOldFileAndStoreEverythingAtTheNextWrite) {
  const Fault& fault = GetParam();
  bb::testing::TempDir dir;
  bb::testing::WriteBytes(dir / "prefs.json", kOldFile);
  std::string problem;
  if (fault.inChild) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      const std::string result = WriteThroughAFault(fault, dir.path());
      (void)!::write(fds[1], result.data(), result.size());
      ::_exit(0);
    }
    ::close(fds[1]);
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) problem.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the writer died";
  } else {
    problem = WriteThroughAFault(fault, dir.path());
    ThawFolder(dir.path());
  }
  if (problem == "skip") GTEST_SKIP() << "cannot set up '" << fault.name << "' on this machine";
  EXPECT_EQ(problem, "");
}

INSTANTIATE_TEST_SUITE_P(Faults, PreferencesUnderFaults,
                         ::testing::Values(Fault{"FullDisk", LimitFileSize, LiftFileSize, true},
                                           Fault{"ReadOnlyFolder", FreezeFolder, ThawFolder, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bb
