#pragma once
// A replay as the timing probe sees it: its input changes (the lines of one frame together), the
// comment lines around them, and what the probe's shifted copies say about each change: the run of
// shifts around its own frame for which the level still clears, how wide that makes its window and
// where in it the change belongs.
#include <algorithm>
#include <cmath>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

namespace autoplay {

struct ScriptLine {
  std::string name, value;
};

struct Change {
  int frame = 0;  // as the script names it: latched at the start of that frame
  std::vector<ScriptLine> lines;
  bool Touches(const std::string& name) const {
    return std::any_of(lines.begin(), lines.end(), [&](const ScriptLine& l) { return l.name == name; });
  }
};

// Whether two changes set one input between them: their order is that input's order.
inline bool SharesInput(const Change& a, const Change& b) {
  return std::any_of(a.lines.begin(), a.lines.end(), [&](const ScriptLine& l) { return b.Touches(l.name); });
}

struct Script {
  std::vector<std::string> head, tail;  // comment lines before and after the input lines
  std::vector<Change> changes;          // by frame
};

inline Script ParseScript(std::istream& in) {
  Script s;
  for (std::string text; std::getline(in, text);) {
    if (text.empty()) continue;
    if (text[0] == '#') {
      (s.changes.empty() ? s.head : s.tail).push_back(text);
      continue;
    }
    std::istringstream words(text);
    int frame = 0;
    ScriptLine l;
    if (!(words >> frame >> l.name >> l.value)) continue;
    if (s.changes.empty() || s.changes.back().frame != frame) {
      // A script the search wrote is in frame order; one edited by hand may not be.
      auto at = std::find_if(s.changes.begin(), s.changes.end(), [&](const Change& c) { return c.frame >= frame; });
      if (at == s.changes.end() || at->frame != frame) at = s.changes.insert(at, Change{frame, {}});
      at->lines.push_back(l);
    } else {
      s.changes.back().lines.push_back(l);
    }
  }
  return s;
}

// The script's text: the input lines in frame order (a change moved past another goes after it),
// and `--frames` of the "# run:" line set to `runFrames` when that is given.
inline std::string FormatScript(const Script& s, int runFrames = -1) {
  std::string out;
  for (std::string line : s.head) {
    const std::string::size_type at = line.find(" --frames ");
    if (runFrames >= 0 && line.rfind("# run: ", 0) == 0 && at != std::string::npos) {
      const std::string::size_type end = line.find(' ', at + 10);
      line = line.substr(0, at) + " --frames " + std::to_string(runFrames) +
             (end == std::string::npos ? std::string() : line.substr(end));
    }
    out += line + "\n";
  }
  std::vector<const Change*> order;
  for (const Change& c : s.changes) order.push_back(&c);
  std::stable_sort(order.begin(), order.end(), [](const Change* a, const Change* b) { return a->frame < b->frame; });
  for (const Change* c : order)
    for (const ScriptLine& l : c->lines) out += std::to_string(c->frame) + " " + l.name + " " + l.value + "\n";
  for (const std::string& line : s.tail) out += line + "\n";
  return out;
}

// How far change `i` may move before it meets another change of one of its own inputs: past that
// it is a different input (a press after its own release), not the same one earlier or later.
struct Room {
  int earlier = 0, later = 0;  // the largest shift either way
};
inline Room RoomFor(const std::vector<Change>& changes, size_t i, int maxShift) {
  Room r{maxShift, maxShift};
  for (size_t j = 0; j < changes.size(); ++j) {
    if (j == i) continue;
    if (!SharesInput(changes[i], changes[j])) continue;
    const int gap = changes[j].frame - changes[i].frame;
    if (gap > 0) r.later = std::min(r.later, gap - 1);
    if (gap < 0) r.earlier = std::min(r.earlier, -gap - 1);
    if (gap == 0) r.later = r.earlier = 0;
  }
  return r;
}

// The shifts around 0 for which the level still clears, from the outcome of every shift
// -maxShift..maxShift (cleared[s + maxShift]; shift 0 is the replay itself, which clears).
struct ClearingRange {
  int earliest = 0, latest = 0;
  int Window() const { return std::min(-earliest, latest); }
  // The middle of the range, where the change is as far from failing either way as it can be;
  // an odd width leaves it on the side nearer its present frame.
  int Middle() const { return (earliest + latest) / 2; }
};
inline ClearingRange RangeOf(const std::vector<bool>& cleared, int maxShift) {
  ClearingRange r;
  while (r.latest < maxShift && cleared[static_cast<size_t>(maxShift + r.latest + 1)]) ++r.latest;
  while (r.earliest > -maxShift && cleared[static_cast<size_t>(maxShift + r.earliest - 1)]) --r.earliest;
  return r;
}

// How a copy with one change moved times the changes after it: as a person does, by where the
// player is rather than by the clock. A change the replay made while the player ran steadily one
// way is keyed to the x it was made at, and fires when the copy's player is there (or past it)
// moving that way: a jump late by three frames is followed by the next jump at the same place,
// not three frames early. A change made while the player stood, turned or had just started is
// about time (waiting for a platform, a thrower's rhythm) and keeps to the clock. Either way it
// fires within `follow` frames of its own time: a person corrects a little, not without bound.
struct Cue {
  bool keyed = false;   // to the player's x; otherwise to the clock
  float x = 0;          // where the player was when the replay made the change
  int way = 0;          // +1 running right, -1 left
  int after = 0;        // frames after reaching x (the replay made it on a frame the player did not move)
  bool ground = false;  // a jump the replay pressed standing (or landing): the copy presses it standing
  int holdOf = -1;      // a release kept the hold's length after its press (the change's index)
  int hold = 0;         // that length, in frames
};

// Where the player is at one frame of a replay: x is NaN while there is no player out.
struct Where {
  float x = 0;
  bool grounded = false;
};

// Smaller steps than this a frame are no step (a tile is 1).
constexpr float kStillStep = 0.002f;

// The cue of the change made at counter `due` (applied at the start of frame due + 1) from where
// the player was at every counter of the replay as it stands. The game steps its bodies on most
// frames, not all, so a runner stands for a single frame now and then; keyed to x only when over
// the `follow` frames before the change the player never stepped back, stepped on, and never stood
// two frames running. Then an unchanged copy reaches the x, and makes the change, on that very
// frame.
inline Cue CueFor(const std::vector<Where>& track, int due, int follow) {
  if (due - follow < 1 || due >= static_cast<int>(track.size())) return {};
  auto x = [&](int c) { return track[static_cast<size_t>(c)].x; };
  int way = 0;
  bool stood = false;
  for (int c = due - follow; c <= due; ++c) {
    const float step = x(c) - x(c - 1);
    if (std::isnan(step)) return {};
    const bool still = std::abs(step) <= kStillStep;
    if (still && stood) return {};
    stood = still;
    if (still) continue;
    const int w = step > 0 ? 1 : -1;
    if (way != 0 && w != way) return {};
    way = w;
  }
  if (way == 0) return {};
  Cue cue;
  cue.keyed = true, cue.x = x(due), cue.way = way;
  while (cue.after < follow && std::abs(x(due - cue.after - 1) - cue.x) <= kStillStep) ++cue.after;
  return cue;
}

// A person holds jump as long as the jump's height wants, wherever the press fell: a change that
// only lets go of jump follows its press by the same number of frames. The index of the press,
// or -1.
inline int HoldOf(const std::vector<Change>& changes, size_t i) {
  const Change& c = changes[i];
  if (c.lines.size() != 1 || c.lines[0].name != "Jump" || c.lines[0].value != "0") return -1;
  for (size_t k = i; k-- > 0;)
    for (const ScriptLine& l : changes[k].lines)
      if (l.name == "Jump") return l.value == "1" ? static_cast<int>(k) : -1;
  return -1;
}

inline bool PressesJump(const Change& c) {
  return std::any_of(c.lines.begin(), c.lines.end(), [](const ScriptLine& l) { return l.name == "Jump" && l.value == "1"; });
}

// Whether a later change on an x cue fires at `counter`, the copy's player where `at` says;
// `reached` keeps the counter at which the copy's player first got to the cue's x (-1 before).
// A clock cue fires at its own counter (or as soon after as the changes before it allow).
inline bool CueFires(const Cue& cue, int due, int follow, int counter, const Where& at, int& reached) {
  if (!cue.keyed) return counter >= due;
  if (counter < due - follow) return false;
  if (counter >= due + follow) return true;
  if (reached < 0 && cue.way * (at.x - cue.x) >= 0) reached = counter;
  return reached >= 0 && counter >= reached + cue.after && (!cue.ground || at.grounded);
}

// How far right the player has got, and when that last grew: where a copy that does not clear
// went wrong, and how long a replay may go without getting further. A jump of more than
// `kTeleport` tiles in a frame is a pipe or a door: the way on is counted from there.
struct Progress {
  static constexpr float kTeleport = 3;
  float best = std::nanf(""), last = std::nanf("");
  int at = 0;  // the counter it last grew
  int longestStall = 0;

  void Step(int counter, float x) {
    if (!std::isnan(x)) {
      if (std::isnan(best) || std::abs(x - last) > kTeleport) best = x, at = counter;
      last = x;
      if (x > best + kStillStep) best = x, at = counter;
    }
    longestStall = std::max(longestStall, counter - at);
  }
};

// A copy that fails is played again from its shifted change with a change after it retimed, as a
// person who felt the jump go late corrects the next move: the changes made in the last `reach`
// frames before the failure, the latest first, each a frame or three either way. A correction
// that gets the copy well past where it failed is kept, and the next failure corrected on top of
// it, until one clears or `budget` attempts are spent. The shifted change itself is never
// corrected: its shift is what is measured.
struct Correction {
  size_t change = 0;
  int at = 0;  // the counter it is made at
};

struct Attempt {
  bool cleared = false;
  int failedAt = 0;           // where it went wrong: the heart lost, or the last step forward
  std::vector<int> firedAt;   // the counter each change was made at, -1 not made
};

class Corrector {
 public:
  static constexpr int kOffsets[] = {1, -1, 2, -2, 3, -3};
  static constexpr size_t kChanges = 3;  // changes before a failure that are tried
  static constexpr int kProgress = 30;   // frames further a correction must get to be kept

  Corrector(size_t shifted, int reach, int budget) : _shifted(shifted), _reach(reach), _budget(budget) {}

  // The corrections for the next attempt after `a`, or false when there is none left to try.
  bool Next(const Attempt& a, std::vector<Correction>& next) {
    if (a.cleared) return false;
    if (!_started || a.failedAt >= _failedAt + kProgress) {
      if (_started) _kept = _tried;
      _started = true;
      _failedAt = a.failedAt;
      Queue(a);
    }
    if (_budget <= 0 || _queue.empty()) return false;
    --_budget;
    _tried = _kept;
    _tried.push_back(_queue.front());
    _queue.erase(_queue.begin());
    next = _tried;
    return true;
  }

 private:
  void Queue(const Attempt& a) {
    std::vector<size_t> changes;  // the latest first
    for (size_t k = a.firedAt.size(); k-- > _shifted + 1 && changes.size() < kChanges;) {
      const int at = a.firedAt[k];
      if (at < 0 || at > a.failedAt || at < a.failedAt - _reach) continue;
      if (std::any_of(_kept.begin(), _kept.end(), [&](const Correction& c) { return c.change == k; })) continue;
      changes.push_back(k);
    }
    // The smallest corrections first, as a person's are.
    _queue.clear();
    for (const int o : kOffsets)
      for (const size_t k : changes) _queue.push_back({k, a.firedAt[k] + o});
  }

  size_t _shifted;
  int _reach, _budget;
  bool _started = false;
  int _failedAt = 0;
  std::vector<Correction> _kept, _tried, _queue;
};

// A window as the replays and levels.md give it: "8+" when it reached the widest shift tried.
inline std::string WindowText(int window, int maxShift) {
  return std::to_string(window) + (window >= maxShift ? "+" : "") + " frames";
}

}  // namespace autoplay
