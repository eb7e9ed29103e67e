// The game under a file-size limit, and a stored replay played by hand: runs of the real program.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_app.h"

namespace bb::test {
namespace {

struct LimitedRun {
  int status = -1;  // exit status; -1 when it did not exit
  int signal = 0;   // the signal that ended it, if one did
  std::string err;
};

// Runs the game with files limited to `maxBytes` (stderr goes to a pipe, which no limit reaches).
LimitedRun RunWithFileLimit(std::vector<std::string> args, rlim_t maxBytes) {
  int pipeFds[2];
  LimitedRun run;
  if (::pipe(pipeFds) != 0) return run;
  args.insert(args.begin(), BB_APP_PATH);
  pid_t pid = ::fork();
  if (pid == 0) {
    rlimit limit{maxBytes, maxBytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::dup2(pipeFds[1], STDERR_FILENO);
    ::close(pipeFds[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) run.err.append(buffer, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

// A full disk and a file-size limit look alike to the game: a write that fails. The screenshot is
// then an error (exit 1, a message), not an empty file and success, and nothing kills the game.
TEST(FileLimits, AScreenshotThatCannotBeWrittenIsAnErrorNotAnEmptyFile) {
  TempDir dir;
  LimitedRun run = RunWithFileLimit({"--headless", "--frames", "3", "--data", BB_CONTENT_DIR, "--prefs",
                                     dir.File("prefs.json"), "--screenshot", dir.File("shot.png")},
                                    2048);
  EXPECT_EQ(run.signal, 0) << "killed by signal " << run.signal;
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("cannot save the screenshot " + dir.File("shot.png")), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("shot.png"))) << "no partial or empty picture is left";
}

TEST(FileLimits, ALogPastTheLimitIsAFailedWriteAndPlayGoesOn) {
  TempDir dir;
  LimitedRun run = RunWithFileLimit(
      {"--headless", "--frames", "30", "--data", BB_CONTENT_DIR, "--prefs", dir.File("prefs.json")}, 0);
  EXPECT_EQ(run.signal, 0) << "killed by signal " << run.signal;
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("error: cannot write the log file (File too large); logging to stderr only"),
            std::string::npos)
      << run.err;
}

// A FIFO named as the level file is refused at once: reading it would wait for a writer for ever.
TEST(FileLimits, ALevelFileThatIsAFifoIsRefusedNotWaitedOn) {
  TempDir dir;
  const std::string fifo = dir.File("Level1.tmx");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  AppRun run = RunApp({"--headless", "--frames", "5", "--data", BB_CONTENT_DIR, "--prefs", dir.File("prefs.json"),
                       "--level-file", fifo});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("cannot fetch " + fifo + ": it is a FIFO, not a regular file"), std::string::npos) << run.err;
}

// A stored replay carries the options it is played with; --replay applies them, so a replay run
// by hand plays its level rather than the home screen.
TEST(StoredReplay, ReplayAppliesItsRunLine) {
  TempDir dir;
  const std::string file = dir.File("replay.txt");
  {
    std::ofstream out(file);
    out << "# Found by hand.\n# run: --level 2 --seed 1 --frames 40\n3 Horizontal 1\n";
  }
  AppRun run = RunApp({"--headless", "--data", BB_CONTENT_DIR, "--prefs", dir.File("prefs.json"), "--replay", file,
                       "--print-state"});
  ASSERT_EQ(run.status, 0) << run.err;
  auto state = nlohmann::json::parse(run.lastLine(), nullptr, false);
  ASSERT_TRUE(state.is_object()) << run.lastLine();
  EXPECT_EQ(state.value("scene", std::string()), "Game");
  EXPECT_EQ(state.value("level", 0), 2);
  EXPECT_EQ(state.value("frames", 0), 40);
}

}  // namespace
}  // namespace bb::test
