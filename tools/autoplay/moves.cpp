/*
 * Defines the moves as timed inputs, gives the input held on each frame of one, and writes the
 * difference between two inputs as script lines.
 */
#include "tools/autoplay/moves.h"

namespace autoplay {

// The row's index stands for the move in commands and in the path hash, so reordering rows can
// change which equal branch wins.
const std::vector<Move>& Moves() {
  static const std::vector<Move> moves = {
      {"run", 1, true, false, 0, 12},
      {"run-hop", 1, true, false, 5, 12},
      {"run-jump", 1, true, false, 12, 16},
      {"run-leap", 1, true, false, 26, 30},
      {"walk", 1, false, false, 0, 12},
      {"walk-jump", 1, false, false, 26, 30},
      {"stand", 0, false, false, 0, 12},
      {"jump-up", 0, false, false, 26, 30},
      {"back", -1, false, false, 0, 10},
      {"back-jump", -1, true, false, 20, 24},
      {"down", 0, false, true, 0, 40},
  };
  return moves;
}

Held HeldAt(const Move& move, int i) {
  Held h;
  h.horizontal = static_cast<float>(move.horizontal);
  h.run = move.run;
  h.down = move.down;
  // For run-hop this holds Jump on frames 1 to 5 and leaves it up on 6 to 11.
  h.jump = i >= 1 && i <= move.jumpFrames;
  return h;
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

}  // namespace autoplay
