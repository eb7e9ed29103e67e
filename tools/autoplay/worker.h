#pragma once
// The game side of the search: an engine system that, once the level has been built, reports its
// state at the end of every move and waits to be told to stop or to branch. A branch is a fork of
// the whole running game; each child plays one move. The input goes through the same source a
// script uses and every change is kept as a script line, so the branch that clears the level
// writes a script that replays it.
#include <string>

namespace autoplay {

struct WorkerSettings {
  bool active = false;
  std::string socketName;
  std::string scriptPath;  // where the clearing branch writes its script
  std::string header;      // comment lines the script starts with
  unsigned seed = 1;
  bool bonusGoal = false;  // go down the level's passage, through its bonus area and back out first
  int jobTokens = -1;      // read end and write end of the pipe of tokens that limits how many
  int jobReturn = -1;      // branches play at once; -1: no limit
};

WorkerSettings& Settings();

// Registers the boot hook; the worker runs only in runs where Settings().active is set.
void InstallWorker();

}  // namespace autoplay
