#pragma once
// How exact a replay has to be: for every input change it makes (the lines of one frame), how
// many frames earlier or later it may come and the player still gets on. The replay is played
// once; before each change the running game forks one copy per shifted timing, each plays on with
// only that change moved and is judged a few seconds later (alive, no heart lost, or cleared).
#include <string>

namespace autoplay {

struct WindowOptions {
  std::string data = "content";
  int level = 1;
  std::string script;      // the replay
  int maxShift = 5;        // frames tried either way
  int judgeFrames = 240;   // how long a shifted copy plays on before it is judged
  int jobs = 4;            // shifted copies that play at once
};

struct WindowResult {
  bool ran = false;
  int changes = 0;        // input changes (frames with lines) in the replay
  int tightest = -1;      // the smallest window over them, 0..maxShift
  int tightestFrame = 0;  // the frame of that change
};

WindowResult TimingWindow(const WindowOptions& options);

// Registers the boot hook that plays the replay and forks the shifted copies.
void InstallProber();

}  // namespace autoplay
