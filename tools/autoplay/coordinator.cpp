/*
 * Searches for a way through a level by running copies of the game as processes and keeping the
 * most promising ones. Search starts one game and then works in rounds: Gather collects the
 * branches' reports over a local socket, the reports are ranked, survivors are sent the moves to
 * try and the rest are told to quit. The moves come back as new connections, which form the next
 * round. It ends when a branch clears the level, the state budget is spent or no branch is left.
 */
#include "tools/autoplay/coordinator.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "game/boot/game_app.h"
#include "tools/autoplay/moves.h"
#include "tools/autoplay/protocol.h"
#include "tools/autoplay/ranking.h"
#include "tools/autoplay/scratch_folder.h"
#include "tools/autoplay/worker.h"

namespace autoplay {
namespace {

// Limits the wait for one connection and starts anew with the next, so a whole generation may take
// longer.
constexpr int kReportTimeoutMs = 20000;

struct Branch {
  int fd = -1;
  Report report;
};

int Listen(const std::string& name) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // Writing from sun_path + 1 leaves a zero first byte, which on Linux selects the abstract
  // namespace: no socket file is created or has to be deleted. The length below counts the name
  // exactly, since trailing zeros would become part of it.
  std::memcpy(addr.sun_path + 1, name.data(), std::min(name.size(), sizeof addr.sun_path - 2));
  const socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd, 512) != 0) return -1;
  return fd;
}

// Accepts `count` branches and reads each one's report; a branch that never reports is lost.
std::vector<Branch> Gather(int listener, int count) {
  // Branches are stored in order of arrival with their sockets open, and the caller must close
  // these. One that connects but dies before its report lowers count, so with 12 expected and one
  // lost the loop ends at 11; a timeout returns what has come so far.
  std::vector<Branch> out;
  while (static_cast<int>(out.size()) < count) {
    pollfd p{listener, POLLIN, 0};
    if (::poll(&p, 1, kReportTimeoutMs) <= 0) break;
    Branch b;
    b.fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (b.fd < 0) continue;
    if (!ReceiveAll(b.fd, &b.report, sizeof b.report)) {
      ::close(b.fd);
      --count;  // it died before reporting
      continue;
    }
    out.push_back(b);
  }
  return out;
}

void End(Branch& b) {
  if (b.fd < 0) return;
  Command c;
  c.quit = 1;
  SendAll(b.fd, &c, sizeof c);
  ::close(b.fd);
  b.fd = -1;
}

void Reap() {
  // Ends at 0 (children still running) or -1 (none left), so it does not block.
  while (::waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

pid_t StartGame(const SearchOptions& o, const std::string& prefs) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  std::vector<std::string> args = {"--headless", "--data", o.data, "--prefs", prefs, "--level",
                                   std::to_string(o.level), "--seed", std::to_string(o.seed),
                                   "--frames", "10000000"};
  // _exit keeps the child from returning into Search, where it would tear down the parent's
  // scratch folder, and skips the exit handlers inherited from the parent.
  _exit(bb::RunGame(args));
}

}  // namespace

SearchResult Search(const SearchOptions& o) {
  SearchResult result;
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);  // orphaned branches come back here to be reaped
  // A name of its own for every search: the branches of an earlier one may still hold theirs.
  static int searches = 0;
  const std::string name = SocketName(::getpid()) + "-" + std::to_string(o.level) + "-" + std::to_string(++searches);
  const int listener = Listen(name);
  if (listener < 0) {
    std::perror("autoplay: cannot listen");
    return result;
  }
  const ScratchFolder scratch("search");
  const std::string prefs = scratch.File("prefs.json");
  // Must be filled before StartGame, because fork gives the child its own copy. Setting active
  // back to false afterwards affects just the parent.
  Settings().active = true;
  Settings().socketName = name;
  Settings().scriptPath = o.out;
  Settings().seed = o.seed;
  Settings().bonusGoal = o.bonusGoal;
  // A pipe of tokens, one per job: every branch process exists at once, but only as many as
  // there are tokens play their move at the same time.
  int tokens[2] = {-1, -1};
  if (::pipe(tokens) == 0) {
    const int jobs = o.jobs > 0 ? o.jobs : std::max(1, static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN)));
    for (int i = 0; i < jobs; ++i)
      if (::write(tokens[1], "t", 1) != 1) break;
  }
  Settings().jobTokens = tokens[0];
  Settings().jobReturn = tokens[1];
  Settings().header = "# Found by tools/autoplay for level " + std::to_string(o.level) + ".\n";
  const pid_t root = StartGame(o, prefs);
  Settings().active = false;

  std::vector<Branch> generation = Gather(listener, 1);
  const int moveCount = static_cast<int>(Moves().size());
  for (int round = 0; !generation.empty(); ++round) {
    // Ends the run on a clear, keeping the script of the soonest one (several branches of a
    // generation may clear the level); otherwise keeps the best distinct living branches.
    Branch* cleared = nullptr;
    // Picks the lowest frame, with path breaking ties. The pointer aims into generation, so it has
    // to be used before the sort below moves the branches.
    for (Branch& b : generation)
      if (b.report.status == static_cast<std::int32_t>(Status::CLEARED) &&
          (!cleared || std::pair(b.report.frame, b.report.path) < std::pair(cleared->report.frame, cleared->report.path)))
        cleared = &b;
    if (cleared) {
      Command c;
      c.write = 1;
      std::int32_t written = 0;
      result.cleared = SendAll(cleared->fd, &c, sizeof c) && ReceiveAll(cleared->fd, &written, sizeof written);
      result.frames = cleared->report.frame;
      result.bestX = cleared->report.x;
      ::close(cleared->fd);
      cleared->fd = -1;
    }
    std::sort(generation.begin(), generation.end(),
              [](const Branch& a, const Branch& b) { return Ahead(a.report, b.report); });
    std::vector<Report> reports;
    std::vector<bool> alive;
    // Built after the sort so that the indices from Survivors fit generation.
    for (const Branch& b : generation) {
      reports.push_back(b.report);
      alive.push_back(b.report.status == static_cast<std::int32_t>(Status::PLAYING) && !result.cleared);
    }
    std::vector<bool> goesOn(generation.size(), false);
    int kept = 0;
    for (std::size_t i : Survivors(reports, alive, o.beam, kClimberSlots)) {
      // Checked before sending, so the budget is not exceeded: at 95 states, 10 moves and a limit
      // of 100, the sum of 105 stops the loop.
      if (result.states + moveCount > o.maxStates) break;
      Branch& b = generation[i];
      Command c;
      c.count = moveCount;
      for (int m = 0; m < moveCount; ++m) c.moves[m] = m;
      SendAll(b.fd, &c, sizeof c);
      ::close(b.fd);
      b.fd = -1;
      goesOn[i] = true;
      ++kept;
      result.states += moveCount;
      result.bestX = std::max(result.bestX, b.report.x);
    }
    // The branch that cleared the level has fd -1 by now, which End ignores.
    for (std::size_t i = 0; i < generation.size(); ++i)
      if (!goesOn[i]) End(generation[i]);
    if (o.verbose && round % 10 == 0)
      std::fprintf(stderr, "autoplay: level %d round %d: %zu branches, best x %.1f, %ld states, boss %d, front at x %.1f y %.1f"
                   " after %d descents\n", o.level, round, generation.size(), result.bestX, result.states,
                   generation.empty() ? -1 : generation.front().report.bossHealth,
                   generation.empty() ? 0 : generation.front().report.x, generation.empty() ? 0 : generation.front().report.y,
                   generation.empty() ? 0 : generation.front().report.descents);
    Reap();
    if (result.cleared || kept == 0) break;
    // Five kept branches with 12 moves each mean 60 reports to wait for.
    generation = Gather(listener, kept * moveCount);
  }
  ::close(listener);
  ::kill(root, SIGKILL);
  Reap();
  for (int fd : tokens)
    if (fd >= 0) ::close(fd);
  std::filesystem::remove(prefs);
  return result;
}

}  // namespace autoplay
