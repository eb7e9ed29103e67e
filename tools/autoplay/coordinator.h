#pragma once
// The search: a beam over moves, advanced by distance towards the level's end, and at a boss by the
// fight (ranking.h). The coordinator starts one game process, and each generation tells the best
// distinct branches to fork once per move and the rest to end; the first branch that clears the
// level has written its script.
#include <string>

namespace autoplay {

struct SearchOptions {
  int level = 1;
  std::string data = "content";
  std::string out;         // the script to write
  int beam = 8;            // branches kept each generation
  long maxStates = 60000;  // moves tried before giving up
  unsigned seed = 1;
  bool verbose = false;
  bool bonusGoal = false;  // through the level's bonus area and back before the finish
  int jobs = 0;            // branches that play at once (0: one per processor)
};

struct SearchResult {
  bool cleared = false;
  long states = 0;      // moves tried: the level's difficulty for the search
  float bestX = 0;      // how far the best branch got
  int frames = 0;       // frames of the clearing run
};

SearchResult Search(const SearchOptions& options);

}  // namespace autoplay
