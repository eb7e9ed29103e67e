#pragma once
// Escape / Back ("Cancel") goes to one taker a frame: the overlay on top (an ad, the leaderboard)
// takes it first, since its object updates before the home screen's, and the screens under it see
// it as taken.
namespace bb {

class BackKey {
 public:
  // True once a frame, to the first caller, when "Cancel" went down this frame.
  static bool Take();
  // Whether "Cancel" went down this frame and someone already took it.
  static bool TakenThisFrame();
};

}  // namespace bb
