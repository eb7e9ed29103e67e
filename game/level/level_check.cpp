#include "game/level/level_check.h"

#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include "game/level/level_file_reader.h"

namespace bb {
namespace {

// Catalogue indices (gid - 1) of the shared layout; see content/README.md.
constexpr int kStart = 50, kGate = 53, kEnter = 54, kExit = 55, kBoss = 56;
constexpr int kLastLoaded12 = 67, kLastLoaded34 = 68;
// Filler entries a level may use as markers of its bonus area (arrival, return point); they
// place nothing themselves.
constexpr int kBonusArrival = 70, kBonusReturn = 71;

// Entries a player can stand on: ground and slopes, blocks, pipes, platforms, ice, conveyors and
// the trampoline.
bool Solid(int index) {
  return (index >= 0 && index <= 38) || (index >= 42 && index <= 45);
}

// A passage's descent sinks the player 10 units below where it stands on the marker. The player is
// killed below the camera's bounds: 25 units high around the fixed view's centre at y 4.125.
constexpr float kDescent = 10;
constexpr float kLevelBottom = 4.125f - 25 / 2.0f;

std::string Units(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", v);
  return text;
}

class Collector : public LevelFileHandler {
 public:
  struct Cell {
    int x, y, index, line;
  };
  std::optional<int> width, height;
  std::vector<Cell> cells;
  std::vector<LevelFinding> problems;

  void MapSize(std::optional<int> w, std::optional<int> h) override { width = w, height = h; }
  void Place(int x, int y, int gid, std::optional<std::string_view>, int line) override {
    if (gid > 0) cells.push_back({x, y, gid - 1, line});
  }
  void Problem(int line, const std::string& what) override {
    // The reader places an object off the map anyway and says so; the rule "inside the map" names it.
    if (what.find("lies outside the") != std::string::npos) return;
    problems.push_back({0, 0, line, "readable", what});
  }
};

}  // namespace

std::vector<LevelFinding> CheckLevel(std::string_view text, int world) {
  Collector c;
  const LevelReadResult read = ReadLevelFile(text, c);
  std::vector<LevelFinding> out = c.problems;
  if (!read.wellFormed) {
    out.push_back({0, 0, read.errorLine, "readable", "not well-formed XML: " + read.error});
    return out;
  }
  if (!c.width || !c.height) {
    out.push_back({0, 0, 0, "map size", "the map has no width or height"});
    return out;
  }
  const int lastLoaded = world >= 3 ? kLastLoaded34 : kLastLoaded12;
  std::map<std::pair<int, int>, std::vector<int>> at;
  std::vector<Collector::Cell> starts, gates, bosses, enters, exits, arrivals, returns;
  for (const auto& cell : c.cells) {
    if (cell.x < 0 || cell.x >= *c.width || cell.y < -1 || cell.y > *c.height - 2)
      out.push_back({cell.x, cell.y, 0, "inside the map",
                     "entry " + std::to_string(cell.index) + " lies outside the " + std::to_string(*c.width) + " x " +
                         std::to_string(*c.height) + " map"});
    if (cell.index > lastLoaded && cell.index != kBonusArrival && cell.index != kBonusReturn)
      out.push_back({cell.x, cell.y, 0, "loaded entry",
                     "gid " + std::to_string(cell.index + 1) + " is not loaded in World " + std::to_string(world)});
    at[{cell.x, cell.y}].push_back(cell.index);
    if (cell.index == kStart) starts.push_back(cell);
    if (cell.index == kGate) gates.push_back(cell);
    if (cell.index == kBoss) bosses.push_back(cell);
    if (cell.index == kEnter) enters.push_back(cell);
    if (cell.index == kExit) exits.push_back(cell);
    if (cell.index == kBonusArrival) arrivals.push_back(cell);
    if (cell.index == kBonusReturn) returns.push_back(cell);
  }
  if (starts.size() != 1)
    out.push_back({starts.empty() ? 0 : starts[1].x, starts.empty() ? 0 : starts[1].y, 0, "one start",
                   std::to_string(starts.size()) + " start markers"});
  if (gates.size() + bosses.size() != 1)
    out.push_back({0, 0, 0, "one finish",
                   std::to_string(gates.size()) + " castle gates and " + std::to_string(bosses.size()) +
                       " boss placeholders (exactly one of either)"});
  if (enters.size() != exits.size())
    out.push_back({enters.empty() ? exits.front().x : enters.front().x,
                   enters.empty() ? exits.front().y : enters.front().y, 0, "passages in pairs",
                   std::to_string(enters.size()) + " passage entries and " + std::to_string(exits.size()) +
                       " passage exits"});
  // A level with a passage says where it leads, once; the points alone (kept for later) are fine.
  for (const auto* points : {&arrivals, &returns}) {
    const char* what = points == &arrivals ? "arrival points (gid 71)" : "return points (gid 72)";
    if (points->size() > 1 || (!enters.empty() && points->empty()))
      out.push_back({points->empty() ? enters.front().x : points->back().x,
                     points->empty() ? enters.front().y : points->back().y, 0, "bonus area points",
                     std::to_string(points->size()) + " bonus area " + what + " (a level with passages has one of each)"});
  }
  // The lowest a player can stand in a marker is on the first solid cell under it (a cell's top is
  // half a unit above its centre); with nothing under it, the bottom row.
  for (const auto* markers : {&enters, &exits})
    for (const auto& m : *markers) {
      int below = -2;
      for (int y = m.y - 1; y >= -1 && below == -2; --y) {
        auto it = at.find({m.x, y});
        if (it == at.end()) continue;
        for (int index : it->second)
          if (Solid(index)) below = y;
      }
      const float feet = below + 0.5f, end = feet - kDescent;
      if (end < kLevelBottom)
        out.push_back({m.x, m.y, 0, "passage descent",
                       std::string(markers == &enters ? "entry" : "exit") + " marker: stood on at y " + Units(feet) +
                           ", its descent ends at y " + Units(end) + ", below the level's bottom at " +
                           Units(kLevelBottom) + " (a heart is lost)"});
    }
  for (const auto& s : starts) {
    bool ground = false;
    for (int y = s.y - 1; y >= -1 && !ground; --y) {
      auto it = at.find({s.x, y});
      if (it == at.end()) continue;
      for (int index : it->second) ground = ground || Solid(index);
      break;  // the first thing below is what the player lands on
    }
    if (!ground) out.push_back({s.x, s.y, 0, "start on ground", "nothing solid below the start marker"});
  }
  return out;
}

std::string FormatFinding(const std::string& file, const LevelFinding& f) {
  const std::string where = f.line > 0 ? "line " + std::to_string(f.line) : std::to_string(f.x) + "," + std::to_string(f.y);
  return file + ":" + where + ": " + f.rule + ": " + f.what;
}

}  // namespace bb
