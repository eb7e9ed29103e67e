#pragma once
// Escape / Back ("Cancel") goes to one taker a frame: the overlay on top (an ad, the leaderboard)
// takes it first, since its object updates before the home screen's, and the screens under it see
// it as taken. The pause key (P, Start) counts with it: over an ad or the settings it closes them,
// and the level below must not also pause or resume in that frame.
namespace bb {

class BackKey {
 public:
  // True once a frame, to the first caller, when "Cancel" went down this frame.
  static bool Take();
  // The same for "Cancel" or "Pause" (Escape is both): true once a frame when either went down.
  static bool TakeBackOrPause();
  // Whether "Cancel" or "Pause" went down this frame and someone already took it.
  static bool TakenThisFrame();
  // Forgets the frame it was last taken in: frame numbers start again with a new run (in the same
  // process), and a key taken in frame N of the last one is not taken in frame N of this one.
  static void Forget();
};

}  // namespace bb
