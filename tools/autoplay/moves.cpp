#include "tools/autoplay/moves.h"

#include <algorithm>

namespace autoplay {

const std::vector<Move>& Moves() {
  // Holds of eight frames and more: a press and its release never need to be closer than a
  // person can time them. The late presses fall between the early ones, so a take-off can be
  // chosen to the half move.
  static const std::vector<Move> moves = {
      {"run", 1, true, false, 0},
      {"run-hop", 1, true, false, 8},
      {"run-jump", 1, true, false, 14},
      {"run-jump-late", 1, true, false, 14, 8},
      {"run-leap", 1, true, false, 26},
      {"run-leap-late", 1, true, false, 26, 8},
      {"walk", 1, false, false, 0},
      {"walk-jump", 1, false, false, 26},
      {"stand", 0, false, false, 0},
      {"jump-up", 0, false, false, 26},
      {"back", -1, false, false, 0},
      {"down", 0, false, true, 0},
  };
  return moves;
}

Held HeldAt(const Move& move, int i, int heldOn) {
  Held h;
  h.horizontal = static_cast<float>(move.horizontal);
  h.run = move.run;
  h.down = move.down;
  if (move.jumpFrames > 0 && i >= move.pressAt - 1)
    h.jump = i >= move.pressAt && i < move.pressAt + move.jumpFrames;
  else
    h.jump = i < heldOn;
  return h;
}

int HeldOnAfter(const Move& move, int heldOn) {
  if (move.jumpFrames > 0) return std::max(0, move.pressAt + move.jumpFrames - kMoveFrames);
  return std::max(0, heldOn - kMoveFrames);
}

// Equal inputs append nothing; going from rest to run at frame 40 appends "40 Horizontal 1" and
// "40 Run 1".
void AppendChanges(std::string& script, int frame, const Held& before, const Held& now) {
  const std::string f = std::to_string(frame) + " ";
  if (before.horizontal != now.horizontal)
    script += f + "Horizontal " + std::to_string(static_cast<int>(now.horizontal)) + "\n";
  if (before.run != now.run) script += f + "Run " + (now.run ? "1" : "0") + "\n";
  if (before.jump != now.jump) script += f + "Jump " + (now.jump ? "1" : "0") + "\n";
  if (before.down != now.down) script += f + "Down " + (now.down ? "1" : "0") + "\n";
}

int ChangeCount(const Held& before, const Held& now) {
  return (before.horizontal != now.horizontal) + (before.run != now.run) + (before.jump != now.jump) +
         (before.down != now.down);
}

}  // namespace autoplay
