// levelcheck: checks level files against the rules every shipped level keeps (one start, one
// finish, loaded entries only, passages in pairs and descents inside the level, ground under the
// start, nothing off the map).
//   levelcheck [--world W] FILE...     (the world defaults to the one the file's number uses)
//   levelcheck --all CONTENT_DIR       (every Level<N>.tmx under CONTENT_DIR/StreamingAssets)
// Over a set of files it also checks what no single file shows: no set piece (the opening, the
// way to the finish, the bonus room) the same in more than a fifth of them, and every enemy and
// mechanic met first, in the order the files are played, just after a sign.
// Prints one line per finding, "file:x,y: rule: what"; exits 1 when there is any.
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/level_check.h"
#include "game/level/level_file_reader.h"
#include "game/level/level_numbers.h"

namespace {

// Catalogue gids (entry + 1).
constexpr int kSign = 66, kCastle = 54, kBoss = 57, kArrival = 71, kFirstDecoration = 63, kLastDecoration = 68;

// The cells of a file: what stands where, decorations apart, and where the signs are.
struct Cells : bb::LevelFileHandler {
  std::map<std::pair<int, int>, int> things;
  std::vector<int> signs;
  int width = 0, finishX = -1, arrivalX = -1;
  void MapSize(std::optional<int> w, std::optional<int>) override { width = w.value_or(0); }
  void Place(int x, int y, int gid, std::optional<std::string_view>, int) override {
    if (gid == kSign) signs.push_back(x);
    if (gid <= 0 || (gid >= kFirstDecoration && gid <= kLastDecoration)) return;
    things[{x, y}] = gid;
    if (gid == kCastle || gid == kBoss) finishX = x;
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

int AcrossFiles(const std::vector<std::string>& files) {
  std::vector<std::pair<int, Cells>> levels;
  for (const std::string& file : files) {
    const int n = bb::LevelNumberOfName(std::filesystem::path(file).filename().string(), ".tmx");
    if (!n) continue;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Cells c;
    bb::ReadLevelFile(text.str(), c);
    levels.emplace_back(n, std::move(c));
  }
  std::sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  int findings = 0;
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
      if (numbers.size() * 5 > levels.size()) {
        std::string list;
        for (int n : numbers) list += (list.empty() ? "" : ", ") + std::to_string(n);
        std::printf("Level%d.tmx: set piece share: the same %s in %zu of %zu files (%s)\n", numbers.front(), k.name,
                    numbers.size(), levels.size(), list.c_str());
        ++findings;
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
        std::printf("Level%d.tmx:%d: introduced before used: the first %s of the game has no sign in the %d columns "
                    "before it\n", n, first, name, kSignReach);
        ++findings;
      }
      break;
    }
  }
  return findings;
}

int WorldOf(const std::string& file) {
  const int n = bb::LevelNumberOfName(std::filesystem::path(file).filename().string(), ".tmx");
  return n ? bb::CatalogueWorld(n) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  int world = 0;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help")) {
      std::puts("usage: levelcheck [--world W] FILE... | levelcheck --all CONTENT_DIR");
      return 0;
    }
    if (!std::strcmp(argv[i], "--world") && i + 1 < argc) {
      world = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--all") && i + 1 < argc) {
      for (const auto& e : std::filesystem::directory_iterator(std::string(argv[++i]) + "/StreamingAssets"))
        if (e.path().extension() == ".tmx") files.push_back(e.path().string());
    } else {
      files.push_back(argv[i]);
    }
  }
  std::sort(files.begin(), files.end());
  int findings = 0;
  for (const std::string& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::fprintf(stdout, "%s: cannot be read\n", file.c_str());
      ++findings;
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    const int w = world ? world : (WorldOf(file) ? WorldOf(file) : 1);
    for (const auto& f : bb::CheckLevel(text.str(), w)) {
      std::fprintf(stdout, "%s\n", bb::FormatFinding(file, f).c_str());
      ++findings;
    }
  }
  if (files.size() > 1) findings += AcrossFiles(files);
  std::fprintf(stderr, "levelcheck: %zu files, %d findings\n", files.size(), findings);
  return findings == 0 ? 0 : 1;
}
