#include "tools/autoplay/window.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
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
#include "game/physics/tamber_controller.h"
#include "tools/autoplay/scratch_folder.h"
#include "tools/autoplay/timing.h"

namespace autoplay {
namespace {

// Frames the search's scripts run on after the clear (tools/autoplay/worker.cpp writes the same).
constexpr int kFramesAfterClear = 300;
// The window every change of a level is meant to leave a person (83 ms).
constexpr int kGoalFrames = 5;
// A jump pressed this few frames before the player lands is a jump from the landing.
constexpr int kLandingFrames = 3;
// How much longer than the replay's longest stand a copy may go without getting further.
constexpr int kStallMargin = 120;

struct ProberSettings {
  bool active = false;
  bool recording = false;  // plays the replay once, writing the player's x at every frame
  WindowOptions options;
  std::string resultPath;
  std::vector<Cue> cues;   // each change's, from the recording
  int stallFrames = 0;     // the longest the recording went without getting further right
  int clearCounter = 0;    // when the recording cleared the level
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

Where PlayerWhere() {
  const bb::LevelLoader* loader = bb::LevelLoader::_instance.get();
  if (!loader || !loader->loadLevelDone || !PlayerOut()) return {std::nanf(""), false};
  const bb::CharacterBehavior* player = bb::InputManager::_player.get();
  const bb::TamberController* body = player->Controller();
  return {player->transform->position().x, body && body->State().IsGrounded()};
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
    _firedAt.assign(n, -1);
    _reached.assign(n, -1);
    _sameInputBefore.assign(n, {});
    for (size_t i = 0; i < n; ++i)
      for (size_t k = 0; k < i; ++k)
        if (SharesInput(_changes[i], _changes[k])) _sameInputBefore[i].push_back(k);
    for (const Change& c : _changes) _due.push_back(c.frame), _lastFrame = std::max(_lastFrame, c.frame);
    _cues = Prober().cues;
    _cues.resize(n);
  }

  void BeginFrame() override {
    const int counter = _frame++;
    if (!_source) _source = bb::Input::AddSource("script");
    if (_copy) return Judge(counter);
    if (Prober().recording) return Record(counter);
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
  // Applies the changes due at this frame. A copy applies its shifted change at its shifted
  // time, the changes before it by the clock and those after it on their cues, each after the
  // changes of its inputs that come before it.
  void Apply(int counter) {
    const Where at = _copy ? PlayerWhere() : Where{};
    for (size_t i = 0; i < _changes.size(); ++i) {
      if (_firedAt[i] >= 0) continue;
      const int own = _changes[i].frame - 1;
      bool fire = counter == own;
      if (_copy && i == _shifted) fire = counter == own + _shift;
      // What the replay does after its clear (stopping at the gate) is no part of the way: a
      // copy running late would stop short of the gate.
      if (_copy && i > _shifted && own > Prober().clearCounter) continue;
      if (_copy && i > _shifted) {
        const Cue& cue = _cues[i];
        const int press = cue.holdOf;
        const int forced = _forced.empty() ? -1 : _forced[i];
        fire = InOrder(i, counter) &&
               (forced >= 0  ? counter >= forced
                : press >= 0 ? _firedAt[static_cast<size_t>(press)] >= 0 && counter >= _firedAt[static_cast<size_t>(press)] + cue.hold
                             : CueFires(cue, own, Prober().options.followFrames, counter, at, _reached[i]));
      }
      if (!fire) continue;
      _firedAt[i] = counter;
      if (!_copy)
        if (const bb::CharacterBehavior* p = bb::InputManager::_player.get()) _x[i] = p->transform->position().x;
      for (const ScriptLine& l : _changes[i].lines) {
        const float value = std::strtof(l.value.c_str(), nullptr);
        if (!bb::Input::SetAxis(*_source, l.name, value)) bb::Input::SetButton(*_source, l.name, value != 0);
      }
    }
  }

  bool InOrder(size_t i, int counter) const {
    return std::all_of(_sameInputBefore[i].begin(), _sameInputBefore[i].end(),
                       [&](size_t k) { return _firedAt[k] >= 0 && _firedAt[k] < counter; });
  }

  // The recording: the replay by the clock, and where the player is at every frame of it.
  void Record(int counter) {
    _track.push_back(PlayerWhere());
    Apply(counter);
    if (Result() != "cleared") return;
    std::ofstream out(Prober().resultPath, std::ios::trunc);
    out.precision(std::numeric_limits<float>::max_digits10);  // the copies meet these x exactly
    for (const Where& w : _track) out << w.x << " " << w.grounded << "\n";
    out.close();  // _exit runs no destructors
    _exit(0);
  }

  // A shifted copy plays in attempts, each a child of this one: the first on the cues alone, the
  // others with the corrections the last failure asks for. Exits with the verdict; returns only
  // in an attempt, which goes on to play.
  void PlayAttempts() {
    const size_t n = _changes.size();
    const size_t bytes = sizeof(int) * (n + 1);
    void* map = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) return;  // one attempt, played here
    _report = static_cast<int*>(map);
    Corrector corrector(_shifted, Prober().options.reachFrames, Prober().options.corrections);
    std::vector<Correction> corrections;
    for (;;) {
      std::fflush(nullptr);
      const pid_t pid = ::fork();
      if (pid == 0) {
        _forced.assign(n, -1);
        for (const Correction& c : corrections) _forced[c.change] = c.at;
        return;
      }
      int status = 0;
      if (pid < 0 || ::waitpid(pid, &status, 0) != pid) _exit(1);
      Attempt a;
      a.cleared = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (a.cleared) _exit(0);
      a.failedAt = _report[0];
      a.firedAt.assign(_report + 1, _report + 1 + n);
      if (!corrector.Next(a, corrections)) _exit(1);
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
          ::setpgid(0, 0);  // its attempts go with it when it is stopped
          _copy = true;
          _shifted = change;
          _shift = std::max(s, soonest);
          _heartsAtFork = bb::GameManager::_heart;
          PlayAttempts();
          return;
        }
        if (pid > 0) ::setpgid(pid, pid), running[pid] = s;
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
          if (!wanted(other)) ::kill(-pid, SIGKILL);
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
    _progress.Step(counter, PlayerWhere().x);
    const bb::CharacterBehavior* player = bb::InputManager::_player.get();
    const bool lost = bb::GameManager::_heart < _heartsAtFork || result == "gameover" ||
                      (player && player->BehaviorState().IsDead);
    // Stuck longer than the replay ever stood is stuck for good.
    const bool stuck = counter - _progress.at > Prober().stallFrames + kStallMargin;
    if (lost || stuck || counter >= _lastFrame + Prober().options.graceFrames) {
      if (_report) {
        _report[0] = lost ? counter : _progress.at;
        std::copy(_firedAt.begin(), _firedAt.end(), _report + 1);
      }
      _exit(1);
    }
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
  std::vector<int> _firedAt;           // the counter each change was applied at, -1 not yet
  std::vector<std::vector<size_t>> _sameInputBefore;  // the earlier changes sharing an input
  std::vector<Cue> _cues;
  std::vector<int> _reached;           // a copy's: when its player got to each cue's x
  std::vector<int> _forced;            // an attempt's corrections: the counter a change is made at
  int* _report = nullptr;              // where an attempt tells its copy how it failed
  Progress _progress;
  std::vector<Where> _track;           // the recording's: where the player is at every counter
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

namespace {

// What the recording tells the copies.
struct Cues {
  std::vector<Cue> cues;
  int stallFrames = 0, clearCounter = std::numeric_limits<int>::max();
};

// Plays the replay in a child with the prober on (recording, or probing on the cues given), its
// result at `base`.result.
void RunProber(const WindowOptions& o, const Script& script, const std::string& base, bool recording,
               const Cues& cues) {
  std::fflush(nullptr);  // or the child's freopen writes out what this process had not yet
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    Prober().active = true;
    Prober().recording = recording;
    Prober().options = o;
    Prober().resultPath = base + ".result";
    Prober().cues = cues.cues;
    Prober().stallFrames = cues.stallFrames;
    Prober().clearCounter = cues.clearCounter;
    std::vector<std::string> args = {"--headless", "--data", o.data, "--prefs", base + ".json", "--level",
                                     std::to_string(o.level), "--seed", "1", "--frames",
                                     std::to_string(script.changes.back().frame + o.graceFrames + 60)};
    _exit(bb::RunGame(args));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::filesystem::remove(base + ".json");
}

// Where the player is at each change of the replay as it stands, and so how each is timed by a
// copy that has one change before it moved.
Cues CuesOf(const WindowOptions& o, const Script& script, const ScratchFolder& scratch) {
  const std::string base = scratch.File("track");
  RunProber(o, script, base, true, {});
  std::vector<Where> track;
  std::ifstream in(base + ".result");
  for (std::string line; std::getline(in, line);) {
    char* end = nullptr;
    const float x = std::strtof(line.c_str(), &end);
    track.push_back({x, std::strtol(end, nullptr, 10) != 0});
  }
  std::filesystem::remove(base + ".result");
  Cues cues;
  Progress progress;
  for (size_t c = 0; c < track.size(); ++c) progress.Step(static_cast<int>(c), track[c].x);
  cues.stallFrames = progress.longestStall;
  if (!track.empty()) cues.clearCounter = static_cast<int>(track.size()) - 1;
  for (size_t i = 0; i < script.changes.size(); ++i) {
    const Change& c = script.changes[i];
    const int due = c.frame - 1;
    Cue cue = CueFor(track, due, o.followFrames);
    // A jump pressed standing, or in the last frames of a fall (the press is taken a moment
    // later, on the ground), is pressed by the copy once it stands: a person jumps from the floor.
    for (int d = 0; d <= kLandingFrames && cue.keyed && PressesJump(c); ++d)
      if (due + d < static_cast<int>(track.size()) && track[static_cast<size_t>(due + d)].grounded) cue.ground = true;
    cue.holdOf = HoldOf(script.changes, i);
    if (cue.holdOf >= 0) cue.hold = c.frame - script.changes[static_cast<size_t>(cue.holdOf)].frame;
    cues.cues.push_back(cue);
  }
  return cues;
}

}  // namespace

WindowResult TimingWindow(const WindowOptions& o) {
  WindowResult r;
  const Script script = Load(o.script);
  if (script.changes.empty()) return r;
  const ScratchFolder scratch("window");
  const std::string base = scratch.File("run");
  RunProber(o, script, base, false, CuesOf(o, script, scratch));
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
