#include "tools/autoplay/window.h"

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

#include "engine/core/run_report.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/boot/game_app.h"
#include "game/core/boot_hooks.h"
#include "game/core/game_manager.h"
#include "game/level/level_loader.h"
#include "game/player/character_behavior.h"
#include "game/player/input_manager.h"
#include "tools/autoplay/scratch_folder.h"

namespace autoplay {
namespace {

struct Line {
  std::string name;
  float value = 0;
};
struct Change {
  int frame = 0;  // as the script names it: latched at the start of that frame
  std::vector<Line> lines;
};

std::vector<Change> ReadChanges(const std::string& script) {
  std::map<int, Change> byFrame;
  std::ifstream in(script);
  for (std::string text; std::getline(in, text);) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream words(text);
    Change c;
    Line l;
    if (!(words >> c.frame >> l.name >> l.value)) continue;
    byFrame[c.frame].frame = c.frame;
    byFrame[c.frame].lines.push_back(l);
  }
  std::vector<Change> out;
  for (auto& [f, c] : byFrame) out.push_back(c);
  return out;
}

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

class Probe : public bb::EngineSystem {
 public:
  void Begin() {
    *this = Probe();
    _changes = ReadChanges(Prober().options.script);
    _windows.assign(_changes.size(), Prober().options.maxShift);
  }

  void BeginFrame() override {
    const int counter = _frame++;
    if (!_source) _source = bb::Input::AddSource("script");
    if (_copy) return Judge(counter);
    // The main line forks the copies of each change before its earliest shifted timing.
    while (_next < _changes.size() && counter >= _changes[_next].frame - 1 - Prober().options.maxShift) {
      TryShifts(_next, counter);
      if (_copy) break;
      ++_next;
    }
    Apply(counter);
    if (_copy) return;
    if (Result() == "cleared" && !_written) {
      Write();
      _written = true;
    }
  }

 private:
  // Applies the changes due at this frame; a copy applies its shifted change at its own time.
  void Apply(int counter) {
    for (size_t i = 0; i < _changes.size(); ++i) {
      const int at = _changes[i].frame + (_copy && i == _shifted ? _shift : 0);
      if (at - 1 != counter) continue;
      for (const Line& l : _changes[i].lines)
        if (!bb::Input::SetAxis(*_source, l.name, l.value)) bb::Input::SetButton(*_source, l.name, l.value != 0);
    }
  }

  void TryShifts(size_t change, int counter) {
    const WindowOptions& o = Prober().options;
    // What the script holds before the level is on screen is no timing a player makes.
    const bb::LevelLoader* loader = bb::LevelLoader::_instance.get();
    if (!loader || !loader->loadLevelDone || !bb::InputManager::_player.get()) return;
    std::vector<int> shifts;
    for (int d = 1; d <= o.maxShift; ++d) shifts.push_back(d), shifts.push_back(-d);
    std::map<int, bool> ok;
    for (size_t start = 0; start < shifts.size(); start += static_cast<size_t>(std::max(1, o.jobs))) {
      std::vector<std::pair<pid_t, int>> running;
      for (size_t i = start; i < shifts.size() && i < start + static_cast<size_t>(std::max(1, o.jobs)); ++i) {
        // Only the level's first moments come before the fork: earlier than that is "at once".
        const int shift = std::max(shifts[i], counter + 1 - _changes[change].frame);
        const pid_t pid = ::fork();
        if (pid == 0) {
          _copy = true;
          _shifted = change;
          _shift = shift;
          _judgeAt = _changes[change].frame + shift + o.judgeFrames;
          _heartsAtFork = bb::GameManager::_heart;
          return;
        }
        if (pid > 0) running.push_back({pid, shifts[i]});
      }
      for (auto [pid, shift] : running) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ok[shift] = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      }
    }
    int window = o.maxShift;
    for (int d = 1; d <= o.maxShift; ++d)
      if (!ok[d] || !ok[-d]) {
        window = d - 1;
        break;
      }
    _windows[change] = window;
  }

  void Judge(int counter) {
    Apply(counter);
    const std::string result = Result();
    const bb::CharacterBehavior* player = bb::InputManager::_player.get();
    const bool hurt = bb::GameManager::_heart < _heartsAtFork || result == "gameover" ||
                      (player && player->BehaviorState().IsDead);
    if (hurt) _exit(1);
    if (result == "cleared" || counter >= _judgeAt) _exit(0);
  }

  void Write() {
    std::ofstream out(Prober().resultPath, std::ios::trunc);
    out << _changes.size();
    for (size_t i = 0; i < _changes.size(); ++i) out << " " << _changes[i].frame << ":" << _windows[i];
    out << "\n";
  }

  int _frame = 0;
  std::vector<Change> _changes;
  std::vector<int> _windows;
  size_t _next = 0;
  bool _copy = false, _written = false;
  size_t _shifted = 0;
  int _shift = 0, _judgeAt = 0, _heartsAtFork = 0;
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

int LastFrame(const std::vector<Change>& changes) { return changes.empty() ? 0 : changes.back().frame; }

}  // namespace

void InstallProber() { bb::AddBootHook(&ProberBoot); }

WindowResult TimingWindow(const WindowOptions& o) {
  WindowResult r;
  const std::vector<Change> changes = ReadChanges(o.script);
  if (changes.empty()) return r;
  const ScratchFolder scratch("window");
  const std::string base = scratch.File("run");
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    Prober().active = true;
    Prober().options = o;
    Prober().resultPath = base + ".result";
    std::vector<std::string> args = {"--headless", "--data", o.data, "--prefs", base + ".json", "--level",
                                     std::to_string(o.level), "--seed", "1", "--frames",
                                     std::to_string(LastFrame(changes) + 300)};
    _exit(bb::RunGame(args));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::ifstream in(base + ".result");
  int count = 0;
  if (in >> count) {
    r.ran = true;
    r.changes = count;
    for (std::string item; in >> item;) {
      const int frame = std::atoi(item.c_str()), window = std::atoi(item.c_str() + item.find(':') + 1);
      if (r.tightest < 0 || window < r.tightest) r.tightest = window, r.tightestFrame = frame;
    }
  }
  std::filesystem::remove(base + ".result");
  std::filesystem::remove(base + ".json");
  return r;
}

}  // namespace autoplay
