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
  int secrets = 0;  // star bricks that look like plain bricks, coin rows off the main path, the bonus area
  int enemies = 0;  // on the way to the finish (the boss aside)
  std::set<std::string> enemyKinds;
  int pathLength = 0;  // tiles from the start to the finish, the bonus area aside
  std::string ending, bonusRoom, opening;  // which of the set pieces the level has
  bool bonus = false, checkpoint = false, boss = false;
  std::string title;
};

class LevelBuilder {
 public:
  // `known`: the mechanics met in the files played before this one (and the ones it introduces),
  // the only ones its extra enemies may be.
  LevelBuilder(const LevelPlan& plan, int world, std::set<std::string> known);
  LevelGrid Build(LevelSummary& summary);

 private:
  // The bonus area, right of the finish behind a wall.
  void BonusArea();
  void Start();
  void Section(const std::string& mechanic, bool intro);
  void Finish();
  void BossArena();
  void Decorate();
  // Enemies in groups and combinations on the stretches the sections left free, up to the level's
  // share; never inside a section that introduces something.
  void Populate(int from, int to);
  // Somewhere off the main path worth a second look: a coin row high up reached by a trampoline,
  // or a star brick on a ledge.
  void Secret();
  bool FreeFlat(int x, int n) const;  // n flat columns from x with three empty rows over them
  bool Approach(int x) const;
  bool FirstWorld() const;
  int MaxGap() const;      // the widest pit the world asks the player to jump
  int MinLanding() const;  // the shortest ground after a pit
  bool HasEnemy(int x0, int x1) const;
  bool HasHazard(int x0, int x1) const;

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
  std::vector<std::pair<int, int>> _quiet;  // column ranges kept free of extra enemies
  float _intensity = 0.5f;  // how hard this level is within its world: rises, rests after a peak
  std::set<std::string> _known;
  LevelSummary _summary;
};

}  // namespace levelgen
