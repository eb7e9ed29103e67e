#include "game/level/level_check.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include "game/level/level_file_reader.h"

namespace bb {
namespace {

// Catalogue indices (gid - 1) of the shared layout; see content/README.md.
constexpr int kStart = 50, kGate = 53, kEnter = 54, kExit = 55, kBoss = 56;
// LevelLoader loads 68 entries for worlds 1 and 2 (indices 0 to 67) and 69 for worlds 3 and 4 (0
// to 68); these limits must follow its counts.
constexpr int kLastLoaded12 = 67, kLastLoaded34 = 68;
// Filler entries a level may use as markers of its bonus area (arrival, return point); they
// place nothing themselves.
constexpr int kBonusArrival = 70, kBonusReturn = 71;

// Entries a player can stand on: ground and slopes, blocks, pipes, platforms, ice, conveyors and
// the trampoline.
bool Solid(int index) {
  // Indices 39 to 41 and 46 upwards do not count, which leaves out all the markers above.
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
  void Problem(int line, const std::string& what) override { problems.push_back({0, 0, line, "readable", what}); }
  // The reader places an object off the map anyway and says so; the rule "inside the map" names it.
  void PlacedOutsideMap(int, const std::string&) override {}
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

JumpLimits JumpLimitsOf(int fileNumber) {
  constexpr int kLastFirstWorldFile = 25;
  if (fileNumber >= 1 && fileNumber <= kLastFirstWorldFile) return {2, 3};
  return {};
}

std::vector<LevelFinding> CheckJumps(std::string_view text, const JumpLimits& limits) {
  Collector c;
  if (!ReadLevelFile(text, c).wellFormed || !c.width) return {};
  // The moving, rising, one-way moving and falling platforms.
  auto rides = [](int index) { return index >= 32 && index <= 35; };
  const int width = *c.width;
  std::vector<char> solid(width, 0), ride(width, 0);
  int finish = width;
  for (const auto& cell : c.cells) {
    if (cell.x < 0 || cell.x >= width) continue;
    solid[cell.x] |= Solid(cell.index);
    ride[cell.x] |= rides(cell.index);
    if (cell.index == kGate || cell.index == kBoss) finish = std::min(finish, cell.x);
  }
  std::vector<LevelFinding> out;
  for (int x = 0; x < finish;) {
    if (solid[x]) {
      ++x;
      continue;
    }
    const int from = x;
    while (x < width && !solid[x]) ++x;
    if (from == 0 || x == width || ride[from - 1] || ride[x]) continue;
    if (x - from > limits.widestPit)
      out.push_back({from, -1, 0, "pits and landings",
                     "a pit " + std::to_string(x - from) + " wide (at most " + std::to_string(limits.widestPit) +
                         " here)"});
    int landing = 0;
    while (x + landing < width && solid[x + landing] && !ride[x + landing]) ++landing;
    if (landing < limits.shortestLanding && x + landing < width)
      out.push_back({x, -1, 0, "pits and landings",
                     "the ground after a pit is " + std::to_string(landing) + " long (at least " +
                         std::to_string(limits.shortestLanding) + " here)"});
  }
  return out;
}

namespace {

// Catalogue gids (entry + 1).
constexpr int kSign = 66, kCastleGid = 54, kBossGid = 57, kArrival = 71, kFirstDecoration = 63, kLastDecoration = 68;

// The cells of a file: what stands where, decorations apart, and where the signs are.
struct Cells : LevelFileHandler {
  std::map<std::pair<int, int>, int> things;
  std::vector<int> signs;
  int width = 0, finishX = -1, arrivalX = -1;
  void MapSize(std::optional<int> w, std::optional<int>) override { width = w.value_or(0); }
  void Place(int x, int y, int gid, std::optional<std::string_view>, int) override {
    if (gid == kSign) signs.push_back(x);
    if (gid <= 0 || (gid >= kFirstDecoration && gid <= kLastDecoration)) return;
    things[{x, y}] = gid;
    if (gid == kCastleGid || gid == kBossGid) finishX = x;
    if (gid == kArrival) arrivalX = x;
  }
  void Problem(int, const std::string&) override {}
  // The gids of columns [x0, x1), row by row: two stretches with the same text are the same piece.
  std::string Piece(int x0, int x1) const {
    std::string out;
    for (int x = x0; x < x1; ++x)
      for (int y = -1; y <= 9; ++y) {
        auto it = things.find({x, y});
        out += std::to_string(it == things.end() ? 0 : it->second) + ",";
      }
    return out;
  }
};

// The mechanics a player meets, by the gids that stand for them.
const std::vector<std::pair<const char*, std::vector<int>>>& Mechanics() {
  static const std::vector<std::pair<const char*, std::vector<int>>> m = {
      {"walker", {58}}, {"snail", {59}}, {"flyer", {60}}, {"hopper", {61}}, {"thrower", {62}},
      {"spiked ball", {69}}, {"spikes", {47, 48}}, {"lava", {49, 50}}, {"water", {41, 42}}, {"ice", {43}},
      {"conveyor", {44, 45}}, {"trampoline", {46}}, {"crumbling block", {28}}, {"moving platform", {33}},
      {"lift", {34}}, {"one-way moving platform", {35}}, {"falling platform", {36}}, {"one-way platform", {37, 38, 39}}};
  return m;
}

// How far before a mechanic's first cell the sign that announces it may stand.
constexpr int kSignReach = 12;

}  // namespace

std::vector<std::string> CheckAcrossLevels(const std::vector<std::pair<int, std::string>>& files) {
  std::vector<std::pair<int, Cells>> levels;
  for (const auto& [n, text] : files) {
    Cells c;
    ReadLevelFile(text, c);
    levels.emplace_back(n, std::move(c));
  }
  std::sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  // Set pieces: the first 12 columns, the way up to the flag and past it to the gate, the bonus room.
  struct Kind {
    const char* name;
    std::map<std::string, std::vector<int>> byPiece;
  } kinds[3] = {{"opening (first 12 columns)", {}}, {"finish (14 columns before the gate, 8 after)", {}}, {"bonus room", {}}};
  for (const auto& [n, c] : levels) {
    kinds[0].byPiece[c.Piece(0, 12)].push_back(n);
    if (c.finishX >= 14) kinds[1].byPiece[c.Piece(c.finishX - 14, c.finishX + 8)].push_back(n);
    if (c.arrivalX >= 0) kinds[2].byPiece[c.Piece(c.arrivalX, c.arrivalX + 16)].push_back(n);
  }
  for (const Kind& k : kinds)
    for (const auto& [piece, numbers] : k.byPiece)
      if (numbers.size() > 1 && numbers.size() * 5 > levels.size()) {
        std::string list;
        for (int n : numbers) list += (list.empty() ? "" : ", ") + std::to_string(n);
        out.push_back("Level" + std::to_string(numbers.front()) + ".tmx: set piece share: the same " + k.name + " in " +
                      std::to_string(numbers.size()) + " of " + std::to_string(levels.size()) + " files (" + list + ")");
      }
  // Met first after a sign, in play order.
  for (const auto& [name, gids] : Mechanics()) {
    for (const auto& [n, c] : levels) {
      int first = -1;
      for (const auto& [at, gid] : c.things)
        if (std::find(gids.begin(), gids.end(), gid) != gids.end() && (first < 0 || at.first < first)) first = at.first;
      if (first < 0) continue;
      const bool signed_ = std::any_of(c.signs.begin(), c.signs.end(),
                                       [&](int s) { return s <= first && s >= first - kSignReach; });
      if (!signed_) {
        out.push_back("Level" + std::to_string(n) + ".tmx:" + std::to_string(first) +
                      ": introduced before used: the first " + name + " of the game has no sign in the " +
                      std::to_string(kSignReach) + " columns before it");
      }
      break;
    }
  }
  return out;
}

std::string FormatFinding(const std::string& file, const LevelFinding& f) {
  const std::string where = f.line > 0 ? "line " + std::to_string(f.line) : std::to_string(f.x) + "," + std::to_string(f.y);
  return file + ":" + where + ": " + f.rule + ": " + f.what;
}

}  // namespace bb
