#pragma once
// Builds one level from its plan: a start, the plan's mechanics laid out as short sections (each
// new one first in a safe form, after a sign), gaps and heights the player can always make, coins,
// hidden bricks, an optional bonus area behind a pipe, a checkpoint, and the finish (goal flag and
// castle gate, or a boss arena). The same plan always builds the same level.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tools/levelgen/level_grid.h"
#include "tools/levelgen/plan.h"

namespace levelgen {

struct LevelSummary {
  int file = 0, world = 0, width = 0;
  std::vector<std::string> introduced;
  std::set<std::string> used;
  int coins = 0;    // coins to collect: loose coins, coin blocks and coin bricks (six each)
  int secrets = 0;  // star bricks that look like plain bricks, and the bonus area
  bool bonus = false, checkpoint = false, boss = false;
  std::string title;
};

class LevelBuilder {
 public:
  LevelBuilder(const LevelPlan& plan, int world);
  LevelGrid Build(LevelSummary& summary);

 private:
  // The bonus area, right of the finish behind a wall.
  void BonusArea();
  void Start();
  void Section(const std::string& mechanic, bool intro);
  void Finish();
  void BossArena();
  void Decorate();

  // Ground pieces, moving the cursor.
  void Flat(int n);
  void Gap(int n);
  void StepTo(int h);  // up or down to height h in steps the player climbs
  // One row up or down on a slope: 45 degrees in one column, or the gentle 22.5 in two.
  void Slope(bool up, bool gentle);
  // A ledge of ground floating with its top at row y: two rows (surface and underside), or a
  // single block when one tile wide.
  void Island(int x, int y, int width);
  void Coins(int x0, int x1, int y);

  int Rand(int n);  // 0..n-1
  bool Chance(float p) { return Rand(1000) < static_cast<int>(p * 1000); }

  const LevelPlan& _plan;
  int _world;
  float _hardness;  // 0 at the first level, 1 at the last
  std::uint32_t _seed;
  LevelGrid _grid;
  int _x = 0, _gh = 0;
  bool _mushroomGiven = false;
  int _returnX = 0, _returnY = 1;  // where the way back out of the bonus area leads
  std::vector<int> _signs;
  LevelSummary _summary;
};

}  // namespace levelgen
