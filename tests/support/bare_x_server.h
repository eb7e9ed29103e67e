#pragma once
// An X server of our own (Xvfb, no window manager) for tests of the real window, on a free display
// number, stopped with the object. display() is empty when none could be started (no Xvfb).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_app.h"

extern char** environ;

namespace bb::test {

// The longest a test waits for a program on its own X server (a window that never opens).
inline constexpr double kWindowDeadlineSeconds = 120;

// An X server of our own on a free display number, stopped with the object.
class BareXServer {
 public:
  explicit BareXServer(const std::string& screen = "1024x768x24") {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) return;
    // Xvfb picks a free display itself and writes its number to fd 3: no race between tests.
    int fds[2];
    if (pipe(fds) != 0) return;
    std::vector<std::string> args{"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);  // first: the read end may well be fd 3
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (_pid && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) _display = ":" + number;
  }
  ~BareXServer() {
    if (_pid > 0) {
      kill(_pid, SIGTERM);
      waitpid(_pid, nullptr, 0);
    }
  }
  BareXServer(const BareXServer&) = delete;
  BareXServer& operator=(const BareXServer&) = delete;
  const std::string& display() const { return _display; }

 private:
  pid_t _pid = 0;
  std::string _display;
};

// Runs a program with exactly this environment; stdout goes to `outFile`. The exit status, or -1.
inline int RunWithEnvironment(std::vector<std::string> args, std::vector<std::string> env, const std::string& outFile) {
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (outFile + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  return WaitForExit(pid, kWindowDeadlineSeconds);
}

// The environment a windowed run needs on `server`: its display, no sound device, and no leak
// report for what the X libraries keep.
inline std::vector<std::string> WindowEnvironment(const BareXServer& server) {
  return {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
}

}  // namespace bb::test
