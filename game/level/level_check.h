#pragma once
// The rules a shipped level file must keep, beyond being readable: one start, one way to finish
// (a castle gate, or a boss), only entries its world loads, passages that lead somewhere and back,
// a start with ground under it, passage descents that stay inside the level, nothing outside the
// map. Each finding names the file, the cell and the rule, so a designer can go straight to it in
// the editor.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bb {

struct LevelFinding {
  int x = 0, y = 0;  // the cell, in the level's units (y up)
  int line = 0;      // instead of a cell, for what the reader could not use
  std::string rule;
  std::string what;
};

// Checks the text of a level file read against catalogue `world` (1..4).
std::vector<LevelFinding> CheckLevel(std::string_view text, int world);

// How wide a pit a level may ask the player to jump and how long the ground after it must be, by
// the file it is built from: World 1's files (up to 25, the fives among them played again as
// 56-75) forgive more than the later ones.
struct JumpLimits {
  int widestPit = 3;
  int shortestLanding = 2;
};
JumpLimits JumpLimitsOf(int fileNumber);

// Pits on the way to the finish (columns with nothing to stand on) wider than the limit, and the
// ground after one shorter than the limit. A pit a moving, rising or falling platform stands in is
// that platform's ride, not a jump, and is left alone.
std::vector<LevelFinding> CheckJumps(std::string_view text, const JumpLimits& limits);

// What no single file shows, over the files a game ships (number and text, in any order): no set
// piece (the first 12 columns, the way up to the gate, the bonus room) the same in more than a
// fifth of them, and the first of every enemy and mechanic, in play order, just after a sign.
// One line per finding, "Level<N>.tmx[:x]: rule: what".
std::vector<std::string> CheckAcrossLevels(const std::vector<std::pair<int, std::string>>& files);

// "file:x,y: rule: what", one line per finding.
std::string FormatFinding(const std::string& file, const LevelFinding& finding);

}  // namespace bb
