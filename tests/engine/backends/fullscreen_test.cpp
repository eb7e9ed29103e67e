// Fullscreen on a bare X server (no window manager): after every toggle the game draws for the
// size the window really has. Needs Xvfb; skipped where it is not installed.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <fstream>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_app.h"

extern char** environ;

namespace bb::test {
namespace {

// An X server of our own on a free display number, stopped with the object.
class BareXServer {
 public:
  BareXServer() {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) return;
    for (int n = 90 + static_cast<int>(getpid() % 50); n < 400; ++n) {
      if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
          std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        continue;
      _display = ":" + std::to_string(n);
      break;
    }
    if (_display.empty()) return;
    std::vector<std::string> args{"/usr/bin/Xvfb", _display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    std::string socket = "/tmp/.X11-unix/X" + _display.substr(1);
    for (int i = 0; i < 100 && _pid && !std::filesystem::exists(socket); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!std::filesystem::exists(socket)) _display.clear();
  }
  ~BareXServer() {
    if (_pid > 0) {
      kill(_pid, SIGTERM);
      waitpid(_pid, nullptr, 0);
    }
  }
  const std::string& display() const { return _display; }

 private:
  pid_t _pid = 0;
  std::string _display;
};

TEST(Fullscreen, WithoutAWindowManagerTheWindowTakesTheSizeDrawnFor) {
  BareXServer server;
  if (server.display().empty()) GTEST_SKIP() << "no Xvfb to run a bare X server";
  std::string display = "DISPLAY=" + server.display();
  std::string asan = "ASAN_OPTIONS=detect_leaks=0";  // the X libraries keep what they allocate
  std::vector<char*> env{display.data(), asan.data(), nullptr};
  std::string helper = BB_HELPER_DIR "/fullscreen_check";
  std::vector<std::string> args{helper, "3"};
  std::vector<char*> argv{args[0].data(), args[1].data(), nullptr};
  TempDir dir;
  std::string outFile = dir.File("out");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::ifstream in(outFile);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Fullscreen, windowed again, fullscreen: each time the window is what the game draws for.
  EXPECT_EQ(lines, (std::vector<std::string>{"1024x768 1024x768", "640x360 640x360", "1024x768 1024x768"}));
}

}  // namespace
}  // namespace bb::test
