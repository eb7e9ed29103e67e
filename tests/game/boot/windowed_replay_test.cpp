// A run played in a real window, with real key presses, replays headless to the same end: an X
// server of the test's own (Xvfb), keys sent by xdotool. Skipped where either tool is missing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/bare_x_server.h"
#include "tests/support/run_app.h"
#include "tests/support/scoped_env.h"

extern char** environ;

namespace bb::test {
namespace {

bool OnPath(const std::string& tool) {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
    if (access((std::string(dir) + "/" + tool).c_str(), X_OK) == 0) return true;
  return false;
}

// Starts `args` with stdout redirected; returns the pid.
pid_t Start(std::vector<std::string> args, const std::string& out) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (out + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

std::string LastLine(const std::string& path) {
  std::ifstream in(path);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last;
}

TEST(WindowedReplay, ARunPlayedWithRealKeysReplaysHeadlessToTheSameReport) {
  if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool (make deps)";
  TempDir dir;
  BareXServer x("1280x720x24");
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  ScopedEnv display("DISPLAY", x.display());
  ScopedEnv video("SDL_VIDEODRIVER", std::nullopt);  // the X server's window, whatever ran before
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  // Under the sanitizer build: what the window's system libraries keep until exit is not ours.
  ScopedEnv leaks("LSAN_OPTIONS",
                  "suppressions=" BB_FIXTURES_DIR "/sanitizers/window_libraries.supp:print_suppressions=0");

  pid_t game = Start({BB_APP_PATH, "--data", BB_CONTENT_DIR, "--prefs", dir.File("prefs.json"), "--level", "1", "--frames",
                      "360", "--record", dir.File("run.txt"), "--print-state"},
                     dir.File("window.out"));
  ASSERT_GT(game, 0);
  // The window may be found before it can take the focus: ask again until it has it, for as long
  // as a window may take to open.
  bool focused = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kWindowDeadlineSeconds));
  while (!focused && std::chrono::steady_clock::now() < deadline) {
    pid_t focus = Start({"xdotool", "search", "--sync", "--name", "^Brickbound$", "windowfocus", "--sync", "%1"},
                        dir.File("focus"));
    focused = focus > 0 && WaitForExit(focus, kWindowDeadlineSeconds) == 0;
    if (!focused) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  if (!focused) WaitForExit(game, 0);  // stops the game, which has no window to play in
  ASSERT_TRUE(focused) << std::ifstream(dir.File("focus.err")).rdbuf();
  // Walk right, jump while walking, let go: as a player would, timed by the wall clock.
  pid_t keys = Start({"xdotool", "sleep", "0.3", "keydown", "Right", "sleep", "1", "key", "space", "sleep", "0.8", "keyup",
                      "Right"},
                     dir.File("keys"));
  ASSERT_GT(keys, 0);
  EXPECT_EQ(WaitForExit(keys, kWindowDeadlineSeconds), 0) << std::ifstream(dir.File("keys.err")).rdbuf();
  ASSERT_EQ(WaitForExit(game, kWindowDeadlineSeconds), 0);

  std::ifstream in(dir.File("run.txt"));
  std::string recording((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(recording.find(" Horizontal 1\n"), std::string::npos) << recording;
  EXPECT_NE(recording.find(" Jump 1\n"), std::string::npos) << recording;

  AppRun replay = RunApp({"--headless", "--data", BB_CONTENT_DIR, "--prefs", dir.File("prefs2.json"), "--replay",
                          dir.File("run.txt"), "--print-state"});
  ASSERT_EQ(replay.status, 0) << replay.err;
  std::string windowed = LastLine(dir.File("window.out"));
  EXPECT_NE(windowed.find("\"player\""), std::string::npos) << windowed;
  EXPECT_EQ(WithoutMemory(replay.lastLine()), WithoutMemory(windowed));
}

}  // namespace
}  // namespace bb::test
