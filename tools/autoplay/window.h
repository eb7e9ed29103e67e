#pragma once
// How exact a replay has to be: for every input change it makes (the lines of one frame), how
// many frames earlier or later it may come and the level still clears without a heart lost. The
// replay is played once to see where the player is at each change, then again, and before each
// change the running game forks one copy per shifted timing. Each copy plays on to the end with
// that change moved by its shift alone; the changes after it follow the player as a person's
// would (tools/autoplay/timing.h, Cue), within `followFrames` of their own time. A copy that
// fails is played again with a change made just before the failure retimed by a few frames, as a
// person corrects (Corrector); it fails only when no such correction clears.
// Settling moves each change, as the replay reaches it, to the middle of the shifts that clear,
// so a replay found by the search stands as far from failing as the level lets it.
#include <string>
#include <vector>

namespace autoplay {

struct WindowOptions {
  std::string data = "content";
  int level = 1;
  std::string script;    // the replay
  int maxShift = 8;      // frames tried either way
  int graceFrames = 600; // how long after the replay's last change a shifted copy may take to clear
  int jobs = 4;          // shifted copies that play at once
  int followFrames = 10; // how far a later change may move to meet the player where it met him
  int corrections = 12;  // attempts a failing copy may make with a later change retimed
  int reachFrames = 60;  // how long before a failure the changes retimed may have been made
  bool settle = false;   // move each change to the middle of its clearing shifts as the replay goes
  bool verbose = false;  // every change's shifts on stderr
};

struct WindowResult {
  bool ran = false;
  int changes = 0;              // input changes the level needed (those before the clear)
  int tightest = -1;            // the smallest window over them, 0..maxShift
  int tightestFrame = 0;        // the frame of that change
  float tightestX = 0;          // where the player was then
  std::string tightestOutcomes; // its shifts, earliest first: "o" cleared, "." did not, "|" its own frame
  int belowGoal = 0;            // changes tighter than 5 frames
  int total = 0;                // the windows added up
  int moved = 0;                // changes settling moved
  int clearFrame = 0;           // the frame the replay (as settled) cleared the level
  std::vector<int> frames;      // every change's frame after settling, in the script's order
};

WindowResult TimingWindow(const WindowOptions& options);

// Settles the replay (at most `passes` times, while a pass leaves it better), rewrites it with
// the new timings, and measures its windows; the result is the measure of the replay kept.
WindowResult SettleAndMeasure(WindowOptions options, int passes);

// Registers the boot hook that plays the replay and forks the shifted copies.
void InstallProber();

}  // namespace autoplay
