/*
 * Starts the built executable as a child process, waits for it under a deadline and hands back its
 * exit status and output. Output goes to files in a temporary folder, not pipes, so a child that
 * prints a lot cannot block on a full pipe while the parent only waits. The folder outlives the
 * reading, since its object is destroyed when RunApp returns.
 */
#include "tests/support/run_app.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

extern char** environ;

namespace bb::test {

std::string WithoutMemory(const std::string& summaryLine) {
  // Exceptions are off here: text that is not JSON gives a discarded value, which is no object, so
  // the line comes back unchanged.
  nlohmann::json state = nlohmann::json::parse(summaryLine, nullptr, false);
  if (!state.is_object()) return summaryLine;
  state.erase("rssKb");
  return state.dump();
}

std::string AppRun::lastLine() const {
  std::string s = out;
  while (!s.empty() && s.back() == '\n') s.pop_back();
  auto nl = s.rfind('\n');
  return nl == std::string::npos ? s : s.substr(nl + 1);
}

TempDir::TempDir() {
  // mkdtemp writes the name into this array; if it fails, _path stays empty and the destructor
  // removes nothing.
  char tmpl[] = "/tmp/bbtest-XXXXXX";
  if (char* p = mkdtemp(tmpl)) _path = p;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!_path.empty()) std::filesystem::remove_all(_path, ec);
}

int WaitForExit(pid_t pid, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  int status = 0;
  for (;;) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (done < 0) return -1;
    if (Clock::now() >= deadline) {
      kill(pid, SIGKILL);
      // Reaps the killed child, which would otherwise stay a zombie.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

AppRun RunApp(const std::vector<std::string>& args) {
  AppRun run;
  TempDir dir;
  std::string outFile = dir.File("out"), errFile = dir.File("err");
  std::vector<std::string> all{BB_APP_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into the strings of `all`, which must not change until the spawn.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // If the spawn fails, status keeps its -1.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    run.status = WaitForExit(pid, kRunDeadlineSeconds);
  }
  posix_spawn_file_actions_destroy(&actions);
  auto slurp = [](const std::string& f) {
    std::ifstream in(f);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  run.out = slurp(outFile);
  run.err = slurp(errFile);
  return run;
}

}  // namespace bb::test
