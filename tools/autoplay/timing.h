#pragma once
// A replay as the timing probe sees it: its input changes (the lines of one frame together), the
// comment lines around them, and what the probe's shifted copies say about each change: the run of
// shifts around its own frame for which the level still clears, how wide that makes its window and
// where in it the change belongs.
#include <algorithm>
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
    const bool shared = std::any_of(changes[i].lines.begin(), changes[i].lines.end(),
                                    [&](const ScriptLine& l) { return changes[j].Touches(l.name); });
    if (!shared) continue;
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

// A window as the replays and levels.md give it: "8+" when it reached the widest shift tried.
inline std::string WindowText(int window, int maxShift) {
  return std::to_string(window) + (window >= maxShift ? "+" : "") + " frames";
}

}  // namespace autoplay
