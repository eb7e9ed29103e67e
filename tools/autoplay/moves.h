#pragma once
// The moves the automated player chooses between: each is a chunk of held inputs of the same
// length (walk or run either way, stand, press jump), written into the game's input layer frame by
// frame and into the input script the search hands back. Every move lasting as long as every
// other, the branches of a generation have all played the same time and their distances compare
// fairly: a long leap is no longer ahead of a run merely for having lasted longer. A jump is held
// on into the moves after it until its hold is over, so a high jump costs no extra input change.
#include <string>
#include <vector>

namespace autoplay {

constexpr int kMoveFrames = 15;  // four choices a second, as a person makes them at most

struct Move {
  const char* name;
  int horizontal;  // -1, 0, 1
  bool run;
  bool down;
  int jumpFrames;  // 0: no press (a jump pressed earlier goes on being held until its hold ends)
  int pressAt = 1; // the frame of the move the press comes on (Jump let go the frame before)
};

const std::vector<Move>& Moves();

// The input of frame `i` (0-based) of a move.
struct Held {
  float horizontal = 0;
  bool run = false, jump = false, down = false;
  bool operator==(const Held&) const = default;
};
// `heldOn` is how many frames of an earlier press's hold are left when the move starts.
Held HeldAt(const Move& move, int i, int heldOn);
// The frames of a jump's hold left for the next move when this one ends.
int HeldOnAfter(const Move& move, int heldOn);

// Input script lines, "<frame> <name> <value>", only for what changed since `before`.
void AppendChanges(std::string& script, int frame, const Held& before, const Held& now);
// How many script lines that change makes: what a person has to do.
int ChangeCount(const Held& before, const Held& now);

}  // namespace autoplay
