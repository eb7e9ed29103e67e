#include "tools/autoplay/window.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/run_report.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "game/boot/game_app.h"
#include "game/core/boot_hooks.h"
#include "game/core/game_manager.h"
#include "game/level/level_loader.h"
#include "game/player/character_behavior.h"
#include "game/player/input_manager.h"
#include "tools/autoplay/scratch_folder.h"
#include "tools/autoplay/timing.h"

namespace autoplay {
namespace {

// Frames the search's scripts run on after the clear (tools/autoplay/worker.cpp writes the same).
constexpr int kFramesAfterClear = 300;
// The window every change of a level is meant to leave a person (83 ms).
constexpr int kGoalFrames = 5;

struct ProberSettings {
  bool active = false;
  WindowOptions options;
  std::string resultPath;
};
ProberSettings& Prober() {
  static ProberSettings s;
  return s;
}

std::string Result() {
  const nlohmann::json v = bb::RunReport::Value("result");
  return v.is_string() ? v.get<std::string>() : std::string();
}

// The player still out in the level: not yet inside the castle gate, the level not yet cleared.
bool PlayerOut() {
  const bb::CharacterBehavior* player = bb::InputManager::_player.get();
  return player && player->gameObject->activeInHierarchy() && Result() != "cleared";
}

class Probe : public bb::EngineSystem {
 public:
  void Begin() {
    *this = Probe();
    std::ifstream in(Prober().options.script);
    _changes = ParseScript(in).changes;
    const size_t n = _changes.size();
    _windows.assign(n, Prober().options.maxShift);
    _probed.assign(n, false);
    _x.assign(n, 0.0f);
    _outcomes.assign(n, "-");
    for (const Change& c : _changes) _due.push_back(c.frame), _lastFrame = std::max(_lastFrame, c.frame);
  }

  void BeginFrame() override {
    const int counter = _frame++;
    if (!_source) _source = bb::Input::AddSource("script");
    if (_copy) return Judge(counter);
    // The main line forks the copies of each change before its earliest shifted timing.
    while (_next < _changes.size() && counter >= _due[_next] - 1 - Prober().options.maxShift) {
      TryShifts(_next, counter);
      if (_copy) break;
      ++_next;
    }
    Apply(counter);
    if (_copy) return;
    if (Result() == "cleared") {
      Write(counter);
      std::fflush(nullptr);
      _exit(0);
    }
  }

 private:
  // Applies the changes due at this frame; a copy applies its shifted change at its own time.
  void Apply(int counter) {
    for (size_t i = 0; i < _changes.size(); ++i) {
      const int at = _changes[i].frame + (_copy && i == _shifted ? _shift : 0);
      if (at - 1 != counter) continue;
      if (!_copy)
        if (const bb::CharacterBehavior* p = bb::InputManager::_player.get()) _x[i] = p->transform->position().x;
      for (const ScriptLine& l : _changes[i].lines) {
        const float value = std::strtof(l.value.c_str(), nullptr);
        if (!bb::Input::SetAxis(*_source, l.name, value)) bb::Input::SetButton(*_source, l.name, value != 0);
      }
    }
  }

  void TryShifts(size_t change, int counter) {
    const WindowOptions& o = Prober().options;
    // What the script holds before the level is on screen is no timing a player makes, and
    // what it does once the player is inside the gate changes nothing.
    const bb::LevelLoader* loader = bb::LevelLoader::_instance.get();
    if (!loader || !loader->loadLevelDone || !PlayerOut()) return;
    const int S = o.maxShift;
    const Room room = RoomFor(_changes, change, S);
    // Only the level's first moments come before the fork: earlier than that is "at once".
    const int soonest = counter + 1 - _changes[change].frame;
    std::vector<bool> cleared(static_cast<size_t>(2 * S + 1), false);
    cleared[static_cast<size_t>(S)] = true;
    std::vector<int> shifts;
    for (int d = 1; d <= S; ++d) {
      if (d <= room.later) shifts.push_back(d);
      if (d <= room.earlier) shifts.push_back(-d);
    }
    // A side's first failure ends the run of clearing shifts on that side: the farther shifts
    // of that side are not played (or are stopped).
    int failedLater = S + 1, failedEarlier = S + 1;
    auto wanted = [&](int s) { return s > 0 ? s < failedLater : -s < failedEarlier; };
    std::map<pid_t, int> running;
    size_t launched = 0;
    const size_t jobs = static_cast<size_t>(std::max(1, o.jobs));
    while (launched < shifts.size() || !running.empty()) {
      while (launched < shifts.size() && running.size() < jobs) {
        const int s = shifts[launched++];
        if (!wanted(s)) continue;
        const pid_t pid = ::fork();
        if (pid == 0) {
          _copy = true;
          _shifted = change;
          _shift = std::max(s, soonest);
          _heartsAtFork = bb::GameManager::_heart;
          return;
        }
        if (pid > 0) running[pid] = s;
      }
      if (running.empty()) continue;
      int status = 0;
      const pid_t done = ::waitpid(-1, &status, 0);
      const auto it = running.find(done);
      if (it == running.end()) {
        if (done < 0) break;
        continue;
      }
      const int s = it->second;
      running.erase(it);
      const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      cleared[static_cast<size_t>(S + s)] = ok;
      if (!ok) {
        int& failed = s > 0 ? failedLater : failedEarlier;
        failed = std::min(failed, std::abs(s));
        for (auto& [pid, other] : running)
          if (!wanted(other)) ::kill(pid, SIGKILL);
      }
    }
    const ClearingRange range = RangeOf(cleared, S);
    _outcomes[change].clear();
    for (int d = -S; d <= S; ++d) _outcomes[change] += d == 0 ? '|' : cleared[static_cast<size_t>(S + d)] ? 'o' : '.';
    _windows[change] = range.Window();
    _probed[change] = true;
    if (o.settle) {
      const int move = std::max(range.Middle(), soonest);
      if (move != 0) _changes[change].frame += move, ++_moved;
    }
  }

  // A copy ends as soon as its fate is known: cleared, or a heart lost, or not cleared in time.
  void Judge(int counter) {
    Apply(counter);
    const std::string result = Result();
    if (result == "cleared") _exit(0);
    const bb::CharacterBehavior* player = bb::InputManager::_player.get();
    const bool lost = bb::GameManager::_heart < _heartsAtFork || result == "gameover" ||
                      (player && player->BehaviorState().IsDead);
    if (lost || counter >= _lastFrame + Prober().options.graceFrames) _exit(1);
  }

  void Write(int clearFrame) {
    std::ofstream out(Prober().resultPath, std::ios::trunc);
    out << clearFrame << " " << _moved << " " << _changes.size() << "\n";
    for (size_t i = 0; i < _changes.size(); ++i)
      out << _changes[i].frame << " " << _windows[i] << " " << (_probed[i] ? 1 : 0) << " " << _x[i] << " " << _outcomes[i] << "\n";
  }

  int _frame = 0, _lastFrame = 0;
  std::vector<Change> _changes;
  std::vector<int> _due;  // each change's frame as the replay had it: the order it is probed in
  std::vector<int> _windows;
  std::vector<bool> _probed;
  std::vector<float> _x;
  std::vector<std::string> _outcomes;  // per shift, earliest first: o cleared, . did not
  size_t _next = 0;
  bool _copy = false;
  size_t _shifted = 0;
  int _shift = 0, _heartsAtFork = 0, _moved = 0;
  std::optional<bb::InputSource> _source;
};

Probe& TheProbe() {
  static Probe p;
  return p;
}

void ProberBoot(const bb::LaunchOptions&) {
  if (!Prober().active) return;
  TheProbe().Begin();
  bb::Runtime::Get().AddSystem(&TheProbe());
}

// The better of two measures of a replay: the wider tightest window, then the fewer changes
// tighter than the goal, then the wider windows over all.
bool Better(const WindowResult& a, const WindowResult& b) {
  if (a.tightest != b.tightest) return a.tightest > b.tightest;
  if (a.belowGoal != b.belowGoal) return a.belowGoal < b.belowGoal;
  return a.total > b.total;
}

Script Load(const std::string& path) {
  std::ifstream in(path);
  return ParseScript(in);
}

}  // namespace

void InstallProber() { bb::AddBootHook(&ProberBoot); }

WindowResult TimingWindow(const WindowOptions& o) {
  WindowResult r;
  const Script script = Load(o.script);
  if (script.changes.empty()) return r;
  const ScratchFolder scratch("window");
  const std::string base = scratch.File("run");
  std::fflush(nullptr);  // or the child's freopen writes out what this process had not yet
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    Prober().active = true;
    Prober().options = o;
    Prober().resultPath = base + ".result";
    std::vector<std::string> args = {"--headless", "--data", o.data, "--prefs", base + ".json", "--level",
                                     std::to_string(o.level), "--seed", "1", "--frames",
                                     std::to_string(script.changes.back().frame + o.graceFrames + 60)};
    _exit(bb::RunGame(args));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::ifstream in(base + ".result");
  int count = 0;
  if (in >> r.clearFrame >> r.moved >> count && count == static_cast<int>(script.changes.size())) {
    r.ran = true;
    for (int i = 0; i < count; ++i) {
      int frame = 0, window = 0, probed = 0;
      float x = 0;
      std::string outcomes;
      if (!(in >> frame >> window >> probed >> x >> outcomes)) {
        r.ran = false;
        break;
      }
      r.frames.push_back(frame);
      if (o.verbose) std::fprintf(stderr, "autoplay: level %d change at frame %d, x %.1f: %s\n", o.level, frame, x, outcomes.c_str());
      if (!probed || frame > r.clearFrame) continue;
      ++r.changes;
      r.belowGoal += window < kGoalFrames;
      r.total += window;
      if (r.tightest < 0 || window < r.tightest)
        r.tightest = window, r.tightestFrame = frame, r.tightestX = x, r.tightestOutcomes = outcomes;
    }
  }
  std::filesystem::remove(base + ".result");
  std::filesystem::remove(base + ".json");
  return r;
}

WindowResult SettleAndMeasure(WindowOptions o, int passes) {
  o.settle = false;
  WindowResult best = TimingWindow(o);
  for (int pass = 0; best.ran && best.tightest < o.maxShift && pass < passes; ++pass) {
    const std::string kept = FormatScript(Load(o.script));
    o.settle = true;
    const WindowResult settled = TimingWindow(o);
    if (!settled.ran || settled.moved == 0) break;
    Script script = Load(o.script);
    for (size_t i = 0; i < script.changes.size() && i < settled.frames.size(); ++i)
      script.changes[i].frame = settled.frames[i];
    std::ofstream(o.script, std::ios::trunc) << FormatScript(script, settled.clearFrame + kFramesAfterClear);
    // A change moved alters what the changes before it meet after it, so a pass can leave the
    // replay worse than it found it: it is measured again, and kept only if it is better.
    o.settle = false;
    const WindowResult measured = TimingWindow(o);
    if (o.verbose)
      std::fprintf(stderr, "autoplay: level %d settling, pass %d moved %d changes: tightest %d (was %d)\n", o.level,
                   pass + 1, settled.moved, measured.tightest, best.tightest);
    if (measured.ran && Better(measured, best)) {
      best = measured;
      continue;
    }
    std::ofstream(o.script, std::ios::trunc) << kept;
    break;
  }
  return best;
}

}  // namespace autoplay
