// autoplay: finds, for each level, an input script that clears it, by a search over the
// deterministic headless game, and writes it as content/Replays/Level<N>.txt.
//   autoplay [--levels A-B] [--level N] [--data DIR] [--stale] [--goal G] [--beam B] [--max-states S] [-v]
// --stale keeps every replay that still clears and searches only for the others (make replays);
// --fresh searches every level and keeps the stored replay only where it finds no way itself.
// --goal bonus goes through the level's bonus area before the finish, finish heads straight for
// it; auto (the default) tries the bonus area first where there is one. JOBS in the environment
// (default: one per processor) caps how many branches play at once.
// Each level prints the states the search tried, a measure of how hard it was to find a way, and
// writes it into the replay ("# effort"). A replay found is settled (each input change moved to the
// middle of the frames it may come at) and its timing windows written ("# window"), then 20 noisy
// runs are played and the share that clears is written ("# random"); --settle, --window and
// --measure do those alone for the replays as they stand.
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/boot/game_app.h"
#include "game/level/level_numbers.h"
#include "tools/autoplay/coordinator.h"
#include "tools/autoplay/noisy_run.h"
#include "tools/autoplay/scratch_folder.h"
#include "tools/autoplay/timing.h"
#include "tools/autoplay/window.h"
#include "tools/autoplay/worker.h"

namespace {

struct Verdict {
  bool cleared = false;
  int stars = 0;
  int coins = 0;
  std::string why;
};

int LastFrame(const std::string& script) {
  std::ifstream in(script);
  int last = -1;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    last = std::max(last, std::atoi(line.c_str()));
  }
  return last;
}

// Plays a script in a fresh child process, exactly as the replay test will.
Verdict Replay(const std::string& data, int level, const std::string& script) {
  Verdict v;
  if (!std::filesystem::exists(script)) return v.why = "no replay", v;
  const autoplay::ScratchFolder scratch("verify");
  const std::string base = scratch.File("run");
  std::fflush(stdout);  // or the child's freopen writes what is still buffered a second time
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen((base + ".out").c_str(), "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    std::vector<std::string> args = {"--headless", "--data", data, "--prefs", base + ".json", "--level",
                                     std::to_string(level), "--input", script, "--seed", "1", "--frames",
                                     std::to_string(LastFrame(script) + 300), "--print-state"};
    const int status = bb::RunGame(args);
    std::fflush(stdout);
    _exit(status);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::ifstream in(base + ".out");
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  std::filesystem::remove(base + ".out");
  std::filesystem::remove(base + ".json");
  auto state = nlohmann::json::parse(last, nullptr, false);
  if (!state.is_object()) return v.why = "the run printed no state", v;
  v.cleared = state.value("result", std::string()) == "cleared";
  v.stars = state.value("stars", 0);
  v.coins = state.value("coins", 0);
  if (!v.cleared) {
    const auto player = state.value("player", nlohmann::json());
    v.why = "result " + state.value("result", std::string("?")) + ", player at x " +
            (player.is_object() ? std::to_string(player.value("x", 0.0)) : std::string("?"));
  }
  return v;
}

// Replaces (or adds) the "# <key> ..." line of a replay, keeping every other line in its place.
void SetFigure(const std::string& script, const std::string& key, const std::string& value) {
  std::ifstream in(script);
  std::string text, line;
  bool set = false;
  while (std::getline(in, line)) {
    if (line.rfind("# " + key + " ", 0) == 0) {
      if (set) continue;
      line = "# " + key + " " + value, set = true;
    }
    text += line + "\n";
  }
  if (!set) text += "# " + key + " " + value + "\n";
  std::ofstream(script, std::ios::trunc) << text;
}

// The second difficulty figure: how many of `runs` noisy players clear the level.
int RandomClears(const std::string& data, int level, int runs) {
  int cleared = 0;
  const std::string script =
      (std::filesystem::temp_directory_path() / ("autoplay-noisy-" + std::to_string(::getpid()) + ".txt")).string();
  for (int run = 0; run < runs; ++run) {
    const std::string text = autoplay::NoisyRunScript(level, run);
    std::ofstream(script, std::ios::trunc) << text;
    cleared += Replay(data, level, script).cleared;
  }
  std::filesystem::remove(script);
  return cleared;
}

constexpr int kNoisyRuns = 20;
constexpr int kSettlePasses = 1;

void MeasureRandomClears(const std::string& data, int level, const std::string& script) {
  const int clears = RandomClears(data, level, kNoisyRuns);
  SetFigure(script, "random", std::to_string(clears * 100 / kNoisyRuns) + "%");
  std::printf("level %3d: %d of %d noisy runs clear\n", level, clears, kNoisyRuns);
  std::fflush(stdout);
}

// The replay's timing windows (settled first when asked), written into it as "# window".
autoplay::WindowResult MeasureWindows(const autoplay::SearchOptions& o, int level, const std::string& script,
                                      bool settle) {
  autoplay::WindowOptions w;
  w.data = o.data, w.level = level, w.script = script, w.jobs = o.jobs > 0 ? o.jobs : 4, w.verbose = o.verbose;
  const autoplay::WindowResult r = settle ? autoplay::SettleAndMeasure(w, kSettlePasses) : autoplay::TimingWindow(w);
  if (r.ran) SetFigure(script, "window", autoplay::WindowText(r.tightest, w.maxShift));
  return r;
}

void ReportWindows(int level, const autoplay::WindowResult& r) {
  std::printf("level %3d: %d input changes%s, the tightest may move %d frames (at frame %d, x %.1f: %s)\n", level,
              r.changes, r.moved ? " (settling still moved some)" : "", r.tightest, r.tightestFrame, r.tightestX,
              r.tightestOutcomes.c_str());
  std::fflush(stdout);
}

// The search's timings stand wherever its moves fell; settled, each change is as far from
// failing as the level lets it be. Then the figures a person feels.
// Settling judges a move by the clear alone: one that skips the bonus area or a row of coins
// still counts, and the way the search chose is lost. Such a settled replay gives way to the one found.
void Figures(const autoplay::SearchOptions& o, int level, const std::string& script, int& failures) {
  const std::string found = script + ".found";
  std::filesystem::copy_file(script, found, std::filesystem::copy_options::overwrite_existing);
  const int coinsFound = Replay(o.data, level, script).coins;
  autoplay::WindowResult w = MeasureWindows(o, level, script, true);
  if (const int coinsSettled = Replay(o.data, level, script).coins; coinsSettled < coinsFound) {
    std::printf("level %3d: settled, the replay took %d coins, not %d: it is kept as found\n", level, coinsSettled,
                coinsFound);
    std::filesystem::copy_file(found, script, std::filesystem::copy_options::overwrite_existing);
    w = MeasureWindows(o, level, script, false);
  }
  std::filesystem::remove(found);
  if (w.ran) ReportWindows(level, w);
  else std::printf("level %3d: the replay did not clear under the prober\n", level);
  const Verdict settled = Replay(o.data, level, script);
  if (!settled.cleared) {
    std::printf("level %3d: NOT cleared once settled (%s)\n", level, settled.why.c_str());
    ++failures;
  }
  MeasureRandomClears(o.data, level, script);
}

// The replay of the level whose file `level` plays again, rewritten to name `level`; its hashes
// (of the other level's run) are left out.
bool TwinReplay(const std::string& data, int level, const std::string& out) {
  const int twin = bb::LevelFileNumber(level);
  std::ifstream in(data + "/Replays/Level" + std::to_string(twin) + ".txt");
  if (!in) return false;
  const std::string was = std::to_string(twin), now = std::to_string(level);
  std::string text;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("# hash ", 0) == 0) continue;
    for (const std::string& key : {std::string("for level "), std::string("--level ")}) {
      const std::string::size_type at = line.find(key + was);
      const std::string::size_type end = at + key.size() + was.size();
      if (line[0] == '#' && at != std::string::npos && (end == line.size() || !std::isdigit(line[end])))
        line = line.substr(0, at) + key + now + line.substr(end);
    }
    text += line + "\n";
  }
  std::ofstream(out, std::ios::trunc) << text;
  return true;
}

void Usage() {
  std::fputs(
      "usage: autoplay [--levels A-B | --level N] [--data DIR] [--stale | --fresh] [--goal auto|bonus|finish]\n"
      "                [--beam B] [--max-states S] [-v]\n"
      "       autoplay --measure | --window | --settle [--levels A-B | --level N] [--data DIR]\n"
      "  --window: for each input change of the replay, the frames it may move either way (up\n"
      "  to 8) with the level still cleared and no heart lost; the tightest into \"# window\"\n"
      "  --settle: first moves each input change to the middle of the frames it may come at\n"
      "  (again until none moves), rewriting the replay; then as --window. A replay the search\n"
      "  finds is settled and measured (both figures) before it is written\n"
      "  --measure: how many of 20 noisy runs (right held, jumps at random) clear each level,\n"
      "  written into its replay as \"# random N%\"\n"
      "  writes DIR/Replays/Level<N>.txt (default DIR: content) for each level it clears;\n"
      "  JOBS in the environment caps the branches that play at once\n",
      stderr);
}

}  // namespace

int main(int argc, char** argv) {
  autoplay::InstallWorker();
  autoplay::InstallProber();
  int first = 1, last = 100;
  bool stale = false, fresh = false, measure = false, window = false, settle = false;
  autoplay::SearchOptions o;
  std::string goal = "auto";
  if (const char* jobs = std::getenv("JOBS")) o.jobs = std::atoi(jobs);
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--help") return Usage(), 0;
    if (a == "--stale") stale = true;
    else if (a == "--fresh") fresh = true;
    else if (a == "--measure") measure = true;
    else if (a == "--window") window = true;
    else if (a == "--settle") settle = true;
    else if (a == "-v") o.verbose = true;
    else if (a == "--level" && hasValue) first = last = std::atoi(argv[++i]);
    else if (a == "--levels" && hasValue && std::sscanf(argv[i + 1], "%d-%d", &first, &last) == 2) ++i;
    else if (a == "--data" && hasValue) o.data = argv[++i];
    else if (a == "--beam" && hasValue) o.beam = std::atoi(argv[++i]);
    else if (a == "--goal" && hasValue && (std::string(argv[i + 1]) == "auto" || std::string(argv[i + 1]) == "bonus" ||
                                           std::string(argv[i + 1]) == "finish"))
      goal = argv[++i];
    else if (a == "--max-states" && hasValue) o.maxStates = std::atol(argv[++i]);
    else return Usage(), 2;
  }
  std::filesystem::create_directories(o.data + "/Replays");
  int failures = 0, regenerated = 0;
  for (int level = first; level <= last; ++level) {
    const std::string out = o.data + "/Replays/Level" + std::to_string(level) + ".txt";
    if (window || settle) {
      if (!std::filesystem::exists(out)) continue;
      const autoplay::WindowResult r = MeasureWindows(o, level, out, settle);
      if (!r.ran) {
        std::printf("level %3d: the replay did not clear under the prober\n", level);
        continue;
      }
      ReportWindows(level, r);
      continue;
    }
    if (measure) {
      if (!std::filesystem::exists(out)) continue;
      MeasureRandomClears(o.data, level, out);
      continue;
    }
    if (stale) {
      const Verdict v = Replay(o.data, level, out);
      if (v.cleared) {
        std::printf("level %3d: replay still clears (%d stars)\n", level, v.stars);
        continue;
      }
      std::printf("level %3d: replay no longer clears (%s): searching\n", level, v.why.c_str());
      std::fflush(stdout);  // before the search forks the game, or the line comes out twice
    }
    o.level = level;
    o.out = out + ".new";
    o.bonusGoal = goal != "finish";
    // A level that plays an earlier one's file again is the same way through: where the file's
    // replay clears it, that replay is its own too.
    if (fresh && bb::LevelFileNumber(level) != level && TwinReplay(o.data, level, o.out) &&
        Replay(o.data, level, o.out).cleared) {
      std::filesystem::rename(o.out, out);
      ++regenerated;
      std::printf("level %3d: the replay of level %d clears it\n", level, bb::LevelFileNumber(level));
      Figures(o, level, out, failures);
      continue;
    }
    autoplay::SearchResult r = autoplay::Search(o);
    Verdict v = r.cleared ? Replay(o.data, level, o.out) : Verdict{false, 0, 0, "not found"};
    if (!v.cleared && goal == "auto") {
      // No way through the bonus area: the finish alone.
      o.bonusGoal = false;
      const long before = r.states;
      r = autoplay::Search(o);
      r.states += before;
      v = r.cleared ? Replay(o.data, level, o.out) : Verdict{false, 0, 0, "not found"};
    }
    if (v.cleared) std::ofstream(o.out, std::ios::app) << "# effort " << r.states << " states\n";
    if (v.cleared) {
      std::filesystem::rename(o.out, out);
      ++regenerated;
      std::printf("level %3d: cleared in %d frames, %d stars, %ld states tried\n", level, r.frames, v.stars, r.states);
      std::fflush(stdout);
      Figures(o, level, out, failures);
    } else if (fresh && Replay(o.data, level, out).cleared) {
      // The stored replay still clears: better an older proof than none.
      std::filesystem::remove(o.out);
      std::printf("level %3d: no new way found (%s; best x %.1f after %ld states): the stored replay is kept\n", level,
                  v.why.c_str(), r.bestX, r.states);
      Figures(o, level, out, failures);
    } else {
      std::filesystem::remove(o.out);
      ++failures;
      std::printf("level %3d: NOT cleared (%s; best x %.1f after %ld states)\n", level, v.why.c_str(), r.bestX,
                  r.states);
    }
    std::fflush(stdout);
  }
  std::printf("autoplay: %d scripts written, %d levels not cleared\n", regenerated, failures);
  return failures == 0 ? 0 : 1;
}
