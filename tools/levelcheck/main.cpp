// levelcheck: checks level files against the rules every shipped level keeps (one start, one
// finish, loaded entries only, passages in pairs and descents inside the level, ground under the
// start, nothing off the map) and pits no wider, landings no shorter, than the file's world allows.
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
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/level/level_check.h"
#include "game/level/level_numbers.h"

namespace {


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
    std::vector<bb::LevelFinding> found = bb::CheckLevel(text.str(), w);
    const int number = bb::LevelNumberOfName(std::filesystem::path(file).filename().string(), ".tmx");
    for (auto& f : bb::CheckJumps(text.str(), bb::JumpLimitsOf(number))) found.push_back(std::move(f));
    for (const auto& f : found) {
      std::fprintf(stdout, "%s\n", bb::FormatFinding(file, f).c_str());
      ++findings;
    }
  }
  if (files.size() > 1) {
    std::vector<std::pair<int, std::string>> levels;
    for (const std::string& file : files) {
      const int n = bb::LevelNumberOfName(std::filesystem::path(file).filename().string(), ".tmx");
      std::ifstream in(file, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      if (n) levels.emplace_back(n, text.str());
    }
    for (const std::string& line : bb::CheckAcrossLevels(levels)) {
      std::printf("%s\n", line.c_str());
      ++findings;
    }
  }
  std::fprintf(stderr, "levelcheck: %zu files, %d findings\n", files.size(), findings);
  return findings == 0 ? 0 : 1;
}
