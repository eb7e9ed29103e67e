// Kills a real writer process with SIGKILL at random moments and checks that the prefs file always
// reloads, whole, holding a value the writer had made durable.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/preferences.h"
#include "tests/engine/platform/temp_dir.h"

extern char** environ;

namespace bb {
namespace {

struct Writer {
  pid_t pid = -1;
  int output = -1;  // read end of the writer's stdout
};

Writer StartWriter(const std::string& prefsPath) {
  Writer writer;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return writer;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::string program = std::string(BB_HELPER_DIR) + "/prefs_writer";
  std::string argument = prefsPath;
  char* argv[] = {program.data(), argument.data(), nullptr};
  if (::posix_spawn(&writer.pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
    writer.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  writer.output = fds[0];
  return writer;
}

// Reads from the writer until `stopAtNewline` sees a full line, or until end of file.
std::string ReadOutput(int fd, bool stopAtNewline) {
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, stopAtNewline ? 1 : sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
    if (stopAtNewline && text.back() == '\n') break;
  }
  return text;
}

// The last complete line is the last value reported durable; a line cut off by the kill is not.
int LastCompleteValue(const std::string& output) {
  size_t end = output.rfind('\n');
  if (end == std::string::npos || end == 0) return -1;
  size_t start = output.rfind('\n', end - 1);
  start = start == std::string::npos ? 0 : start + 1;
  return std::stoi(output.substr(start, end - start));
}

TEST(PlayerPrefsDurability, AWriterKilledAtRandomMomentsNeverLosesADurableValue) {
  bb::testing::TempDir dir;
  const std::string path = dir / "prefs.json";
  std::mt19937 random(1234567);
  std::uniform_int_distribution<int> pauseMicroseconds(0, 25000);

  int onDisk = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Writer writer = StartWriter(path);
    ASSERT_GT(writer.pid, 0) << "cannot start " << BB_HELPER_DIR << "/prefs_writer";

    // Kill only once the writer is in its loop, so every round lands among real writes.
    std::string output = ReadOutput(writer.output, true);
    ASSERT_FALSE(output.empty()) << "the writer exited before writing";
    EXPECT_EQ(LastCompleteValue(output), onDisk + 1) << "the writer did not resume from the file";

    std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
    ASSERT_EQ(::kill(writer.pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(writer.pid, &status, 0), writer.pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    output += ReadOutput(writer.output, false);
    ::close(writer.output);
    const int durable = LastCompleteValue(output);

    ASSERT_TRUE(PlayerPrefs::Open(path)) << "the file did not reload cleanly";
    onDisk = PlayerPrefs::GetInt("Counter");
    // The writer may have made one more value durable than it managed to report.
    EXPECT_GE(onDisk, durable);
    EXPECT_LE(onDisk, durable + 1);
    for (int i = 0; i < 200; i += 37)
      ASSERT_EQ(PlayerPrefs::GetInt("Filler" + std::to_string(i), -1), i * 7919);
    PlayerPrefs::Close();
  }

  // Opening removed the temporaries that killed writers left; nothing was set aside as damaged.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"prefs.json"});
}

}  // namespace
}  // namespace bb
