// The shipped levels played headless through their stored replays (content/Replays): how many
// times faster than real time each simulates, start-up left out (goal: 2000).
//
//   BM_ShippedLevel/N  level N's replay, in a child process of its own (the game runs once a
//                      process), less a run of the same start that stops after one frame;
//                      x_real_time is the simulated seconds per processor second between them
//                      (the child's user and system time, which load on the machine leaves alone)
#include <benchmark/benchmark.h>

#include "bench/min_max.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_script.h"
#include "game/boot/game_app.h"
#include "game/core/launch_options.h"

namespace bb {
namespace {

struct Replay {
  std::string file;
  std::vector<std::string> run;  // the "# run:" line's arguments
  int frames = 0;
};

Replay ReadReplay(int level) {
  Replay r{BB_CONTENT_DIR "/Replays/Level" + std::to_string(level) + ".txt", {}, 0};
  // The recording's own reader and the game's flag reader: what the replay test and --replay use.
  if (std::optional<InputScript> script = InputScript::Load(r.file, nullptr)) r.run = script->runLine();
  if (LaunchOptions o; ParseLaunchOptions(r.run, o, nullptr) && o.frames > 0) r.frames = o.frames;
  return r;
}

// Processor seconds (user and system) of one run of the game in a child process, or a negative
// number if it failed: on a shared machine that repeats where wall time does not.
double RunSeconds(const std::vector<std::string>& args) {
  const pid_t child = fork();
  if (child == 0) {
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    _exit(RunGame(args));
  }
  int status = 0;
  rusage used{};
  if (child < 0 || wait4(child, &status, 0, &used) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(used.ru_utime) + seconds(used.ru_stime);
}

void BM_ShippedLevel(benchmark::State& state) {
  const Replay replay = ReadReplay(static_cast<int>(state.range(0)));
  if (replay.frames <= 1) {
    state.SkipWithError(("no replay with a frame count in " + replay.file).c_str());
    return;
  }
  char folder[] = "/tmp/bench-shipped-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no folder for the preferences");
    return;
  }
  const std::string prefs = std::string(folder) + "/prefs.json";
  std::vector<std::string> args = {"--headless", "--data", BB_CONTENT_DIR, "--prefs", prefs, "--input", replay.file};
  std::vector<std::string> start = args;
  for (size_t i = 0; i < replay.run.size(); ++i) {
    args.push_back(replay.run[i]);
    const bool frames = replay.run[i] == "--frames" && i + 1 < replay.run.size();
    start.push_back(frames ? "--frames" : replay.run[i]);
    if (frames) {
      args.push_back(replay.run[++i]);
      start.push_back("1");
    }
  }
  double played = 0, simulated = 0;
  for (auto _ : state) {
    std::remove(prefs.c_str());  // each run from the same fresh preferences
    const double all = RunSeconds(args);
    std::remove(prefs.c_str());
    const double one = RunSeconds(start);
    if (all < 0 || one < 0) {
      state.SkipWithError("the game failed to run the replay");
      return;
    }
    played += all - one;
    simulated += (replay.frames - 1) / 60.0;
  }
  std::remove(prefs.c_str());
  rmdir(folder);
  state.counters["x_real_time"] = simulated / played;
  state.counters["frames"] = replay.frames;
}
BENCHMARK(BM_ShippedLevel)->Arg(1)->Arg(20)->Arg(40)->Arg(60)->Arg(80)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond)->Apply(WithMinMax);

}  // namespace
}  // namespace bb
