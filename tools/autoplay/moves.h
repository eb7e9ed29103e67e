#pragma once
// The moves the automated player chooses between: each is a short chunk of held inputs (walk or
// run either way, stand, jump held for a while), written into the game's input layer frame by frame
// and into the input script the search hands back.
#include <string>
#include <vector>

namespace autoplay {

struct Move {
  const char* name;
  int horizontal;  // -1, 0, 1
  bool run;
  bool down;
  int jumpFrames;  // Jump is let go on the first frame (a fresh press), then held this many frames
  int length;      // frames
};

const std::vector<Move>& Moves();

// The input of frame `i` (0-based) of a move.
struct Held {
  float horizontal = 0;
  bool run = false, jump = false, down = false;
  bool operator==(const Held&) const = default;
};
Held HeldAt(const Move& move, int i);

// Input script lines, "<frame> <name> <value>", only for what changed since `before`.
void AppendChanges(std::string& script, int frame, const Held& before, const Held& now);

}  // namespace autoplay
