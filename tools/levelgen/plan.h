#pragma once
// A level's plan, as a designer writes it in tools/levelgen/plans.txt: which file, how long, the
// mechanics it introduces (each in a safe place first) and the ones it goes on using, and its
// extras (a bonus area behind a hidden passage, a checkpoint, a boss arena instead of the gate).
#include <string>
#include <vector>

namespace levelgen {

struct LevelPlan {
  int file = 0;       // the level file number, 2..55
  int length = 0;     // tiles from the start to the finish
  std::vector<std::string> introduce;  // met for the first time here, one at a time
  std::vector<std::string> use;        // already known, mixed in
  bool bonus = false;       // a hidden passage into a bonus area
  bool checkpoint = false;  // a checkpoint halfway
  bool boss = false;        // a boss arena at the end instead of the castle gate
  bool keep = false;        // drawn by hand: described, never written
  int layout = 0;           // which of the plan's layouts: another number, another roll of the same plan
  std::string title;        // a short name for the table
};

// The mechanics a plan may name.
const std::vector<std::string>& KnownMechanics();

// Reads the plans; every line that cannot be used is reported as "file:line: what" in `errors`.
std::vector<LevelPlan> ReadPlans(const std::string& path, std::vector<std::string>& errors);

}  // namespace levelgen
