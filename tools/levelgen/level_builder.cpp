#include "tools/levelgen/level_builder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace levelgen {

namespace {

// The player (game/player/README.md) jumps 4.5 tiles and about 6 tiles far at a walk; gaps stay
// at 3 and steps at 2 so every jump here is made with room to spare.
constexpr int kMaxGap = 3;
// The first world forgives: pits at most 2 wide, every landing at least 3 long, so a jump taken a
// few frames early or late still gets across and still lands on ground.
constexpr int kFirstWorldLastFile = 25;
constexpr int kFirstWorldMaxGap = 2;
constexpr int kFirstWorldLanding = 3;
constexpr int kFinishWidth = 28;
constexpr int kArenaWidth = 26;
constexpr int kBonusWidth = 40;  // the area, its walls and the rock beyond

}  // namespace

// Within a world (ten files) the levels climb to the cave and rest after it, then climb to the
// last one before the castle; the next world opens gently again.
float Intensity(int file) {
  static constexpr float kByPlace[10] = {0.6f, 0.2f, 0.35f, 0.5f, 0.65f, 0.85f, 0.4f, 0.6f, 0.8f, 1.0f};
  return kByPlace[file % 10];
}

constexpr const char* kEnemies[] = {"walker", "snail", "hopper", "flyer", "thrower"};
constexpr int kEnemyGids[] = {gid::kWalker, gid::kSnail, gid::kHopper, gid::kFlyer, gid::kThrower};

LevelBuilder::LevelBuilder(const LevelPlan& plan, int world, std::set<std::string> known)
    : _plan(plan),
      _world(world),
      _hardness(std::clamp((plan.file - 2) / 53.0f, 0.0f, 1.0f)),
      _seed(0x9E3779B9u * static_cast<std::uint32_t>(plan.file) + 17u + 0x85EBCA6Bu * static_cast<std::uint32_t>(plan.layout)),
      _grid(plan.length + kBonusWidth + kArenaWidth + 120),
      _intensity(Intensity(plan.file)),
      _known(std::move(known)) {}

bool LevelBuilder::FirstWorld() const { return _plan.file <= kFirstWorldLastFile; }
int LevelBuilder::MaxGap() const { return FirstWorld() ? kFirstWorldMaxGap : kMaxGap; }
int LevelBuilder::MinLanding() const { return FirstWorld() ? kFirstWorldLanding : 2; }

int LevelBuilder::Rand(int n) {
  _seed = _seed * 1664525u + 1013904223u;
  return n <= 0 ? 0 : static_cast<int>((_seed >> 8) % static_cast<std::uint32_t>(n));
}

void LevelBuilder::Flat(int n) {
  for (int i = 0; i < n; ++i) _grid.SetGround(_x++, _gh);
}

void LevelBuilder::Gap(int n) {
  for (int i = 0; i < n; ++i) _grid.SetGround(_x++, kNoGround);
}

void LevelBuilder::StepTo(int h) {
  while (_gh != h) {
    const int step = std::clamp(h - _gh, -2, 2);
    _gh += step;
    Flat(2 + Rand(2));
  }
}

// A slope's column counts as ground one row higher, so the surface beside it joins without a
// corner; the cell under the slope is fill, as under a slope in the catalogue's pictures.
void LevelBuilder::Slope(bool up, bool gentle) {
  // Rising, the slope stands in the row above the ground; falling, in the ground's own top row.
  const int row = up ? _gh + 1 : _gh;
  const int first = up ? gid::kSlope22UpLow : gid::kSlope22DownHigh;
  const int second = up ? gid::kSlope22UpHigh : gid::kSlope22DownLow;
  for (int i = 0; i < (gentle ? 2 : 1); ++i) {
    _grid.SetGround(_x, row);
    _grid.Set(_x, row, gentle ? (i == 0 ? first : second) : up ? gid::kSlope45Up : gid::kSlope45Down);
    _grid.Set(_x, row - 1, gid::kGroundFill);
    ++_x;
  }
  _gh += up ? 1 : -1;
}

void LevelBuilder::Island(int x, int y, int width) {
  if (width == 1) {
    _grid.Set(x, y, gid::kGroundSingle);
    return;
  }
  for (int i = 0; i < width; ++i) {
    const bool first = i == 0, last = i == width - 1;
    _grid.Set(x + i, y, first ? gid::kGroundTopLeft : last ? gid::kGroundTopRight : gid::kGroundTop);
    _grid.Set(x + i, y - 1, first ? gid::kGroundBottomLeft : last ? gid::kGroundBottomRight : gid::kGroundBottom);
  }
}

void LevelBuilder::Coins(int x0, int x1, int y) {
  for (int x = x0; x <= x1; ++x)
    if (_grid.Get(x, y) == 0) _grid.Set(x, y, gid::kCoin);
}

void LevelBuilder::BonusArea() {
  // Right of the finish, walled off from it, with solid rock filling the view beyond, since the
  // camera follows the player in the area. The two filler cells set where the passage arrives and
  // where the way back drops the player (5 above the return point). Six rooms, taken in turn.
  _gh = kTopY;
  Flat(2);
  const int room = _x;
  _gh = -1;
  Flat(16);
  _gh = kTopY;
  Flat(22);
  static const char* kRooms[6] = {"coin rows", "staircase", "two tiers", "coin bricks", "coin pyramid", "spring"};
  const int kind = _plan.file % 6;
  _summary.bonusRoom = kRooms[kind];
  if (kind == 0) {
    for (int y = 1; y <= 3; ++y) Coins(room + 3, room + 11, y);
    for (int x = room + 4; x <= room + 9; ++x)
      _grid.Set(x, 5, x == room + 6 || x == room + 7 ? gid::kBrickCoins : gid::kBonusCoin);
  } else if (kind == 1) {
    // Steps up and down, a coin over each.
    for (int i = 0; i < 7; ++i) {
      const int h = i < 4 ? i : 6 - i;
      for (int y = 0; y <= h - 1; ++y) _grid.Set(room + 3 + i, y, gid::kHard);
      Coins(room + 3 + i, room + 3 + i, h + 1);
      Coins(room + 3 + i, room + 3 + i, h + 2);
    }
    _grid.Set(room + 6, 7, gid::kBonusCoin);
  } else if (kind == 2) {
    for (int x = room + 3; x <= room + 6; ++x)
      _grid.Set(x, 2, x == room + 3 ? gid::kOnewayLeft : x == room + 6 ? gid::kOnewayRight : gid::kOnewayMiddle);
    for (int x = room + 7; x <= room + 10; ++x)
      _grid.Set(x, 5, x == room + 7 ? gid::kOnewayLeft : x == room + 10 ? gid::kOnewayRight : gid::kOnewayMiddle);
    Coins(room + 3, room + 6, 3);
    Coins(room + 7, room + 10, 6);
    Coins(room + 3, room + 11, 0);
  } else if (kind == 3) {
    for (int x = room + 4; x <= room + 8; x += 2) _grid.Set(x, 3, gid::kBrickCoins);
    Coins(room + 3, room + 10, 0);
    Coins(room + 4, room + 8, 6);
  } else if (kind == 4) {
    for (int row = 0; row < 5; ++row) Coins(room + 3 + row, room + 11 - row, row);
  } else {
    // A spring under a high row of coins.
    _grid.Set(room + 4, 0, gid::kTrampoline);
    Coins(room + 3, room + 10, 7);
    Coins(room + 5, room + 9, 8);
    for (int x = room + 7; x <= room + 9; ++x) _grid.Set(x, 3, gid::kBonusCoin);
  }
  _grid.Set(room + 1, 1, gid::kBonusArrival);
  // The way back out: a pipe with the exit marker on its mouth, three high, so the descent
  // (10 units below where the player stands) ends above the level's bottom bound.
  for (int y = 0; y <= 1; ++y) {
    _grid.Set(room + 13, y, gid::kPipeLeft);
    _grid.Set(room + 14, y, gid::kPipeRight);
  }
  _grid.Set(room + 13, 2, gid::kPipeTopLeft);
  _grid.Set(room + 14, 2, gid::kPipeTopRight);
  _grid.Set(room + 13, 3, gid::kPassageExit);
  _grid.Set(_returnX, _returnY, gid::kBonusReturn);
}

void LevelBuilder::Start() {
  _gh = 0;
  Flat(10);
  _grid.Set(_x - 7, 1, gid::kStart);
  static const char* kOpenings[6] = {"plain", "coin arc", "blocks", "step up", "pipe", "coin trail"};
  const int kind = (_plan.file + 3) % 6;
  _summary.opening = kOpenings[kind];
  if (kind == 1) {
    Coins(6, 6, 3), Coins(7, 8, 4), Coins(9, 9, 3);
  } else if (kind == 2) {
    _grid.Set(6, 4, gid::kBrick), _grid.Set(7, 4, gid::kBonusCoin), _grid.Set(8, 4, gid::kBrick);
  } else if (kind == 3) {
    _gh = 1;
    Flat(3);
    Coins(_x - 3, _x - 1, 3);
  } else if (kind == 4) {
    for (int x = 8; x <= 9; ++x) _grid.Set(x, 1, x == 8 ? gid::kPipeTopLeft : gid::kPipeTopRight);
    Coins(8, 9, 3);
  } else if (kind == 5) {
    Coins(5, 9, 1);
  }
  _quiet.push_back({0, _x + 4});
}

void LevelBuilder::Section(const std::string& m, bool intro) {
  const bool hard = !intro;
  const int sectionStart = _x;
  struct Quiet {
    LevelBuilder& b;
    bool on;
    int from;
    ~Quiet() {
      if (on) b._quiet.push_back({from, b._x + 2});
    }
  } quiet{*this, intro, sectionStart};
  if (intro) {
    Flat(3);
    _signs.push_back(_x - 2);
    Flat(2);
  } else {
    Flat(2 + Rand(3));
  }
  if (intro || hard) _summary.used.insert(m);
  const int gapWide = hard ? std::min(MaxGap(), 2 + (Chance(0.3f + 0.5f * _hardness) ? 1 : 0)) : 2;

  if (m == "gap") {
    // One pit, or a run of them in a rhythm of their own: widths 1 to 3, landings 2 to 4.
    // A 3-wide pit always gets a landing of 3 or more.
    const int pits = hard ? 1 + Rand(3) : 1;
    for (int i = 0; i < pits; ++i) {
      const int n = i == 0 ? gapWide : 1 + Rand(MaxGap());
      Coins(_x, _x + n - 1, _gh + 2 + Rand(2));
      Gap(n);
      Flat(std::max({pits > 1 ? 2 + Rand(3) : 3, MinLanding(), n}));
    }
  } else if (m == "stairs") {
    const int top = std::min(_gh + 2 + Rand(2), 4);
    StepTo(top);
    Flat(2);
    Coins(_x - 2, _x - 1, _gh + 2);
    if (hard) Gap(2);
    Flat(2);
    StepTo(std::max(0, top - 3));
  } else if (m == "pyramid") {
    // Solid blocks stacked up and down again, with a coin over the top.
    const int top = 2 + Rand(3);
    for (int i = 1; i <= 2 * top - 1; ++i) {
      const int hgt = i <= top ? i : 2 * top - i;
      for (int y = _gh + 1; y <= _gh + hgt; ++y) _grid.Set(_x, y, gid::kHard);
      if (i == top) _grid.Set(_x, _gh + hgt + 2, gid::kCoin);
      Flat(1);
    }
    Flat(2);
  } else if (m == "pipes") {
    for (int p = 0; p < (hard ? 3 : 2); ++p) {
      const int height = std::min(2 + p + (hard ? Rand(2) : 0), 4);
      for (int y = _gh + 1; y < _gh + height; ++y) {
        _grid.Set(_x, y, gid::kPipeLeft);
        _grid.Set(_x + 1, y, gid::kPipeRight);
      }
      _grid.Set(_x, _gh + height, gid::kPipeTopLeft);
      _grid.Set(_x + 1, _gh + height, gid::kPipeTopRight);
      Flat(2);
      Flat(4 + Rand(3));
      if (hard && p == 1) _grid.Set(_x - 3, _gh + 1, gid::kWalker);
    }
  } else if (m == "blocks") {
    const int x0 = _x + 2;
    Flat(10);
    const int y = _gh + 4;
    for (int i = 0; i < 6; ++i) {
      int g = gid::kBrick;
      if (i == 1 || i == 4) g = gid::kBonusCoin;
      if (i == 2 && !_mushroomGiven) g = gid::kBonusMushroom, _mushroomGiven = true;
      else if (i == 2) g = Chance(0.5f) ? gid::kBonusFlower : gid::kBrickCoins;
      if (i == 5 && Chance(0.4f)) g = gid::kBrickStar;  // a secret: it looks like any brick
      _grid.Set(x0 + i, y, g);
    }
    Coins(x0 + 1, x0 + 4, y + 2 <= kTopY ? y + 2 : y - 2);
  } else if (m == "oneway") {
    if (intro) {
      Flat(10);
      for (int x = _x - 8; x <= _x - 3; ++x)
        _grid.Set(x, _gh + 3, x == _x - 8 ? gid::kOnewayLeft : x == _x - 3 ? gid::kOnewayRight : gid::kOnewayMiddle);
      Coins(_x - 7, _x - 4, _gh + 4);
    } else {
      // A plank 4 to 7 long over a pit 2 wider, one or two rows up.
      const int x0 = _x;
      const int plank = 4 + Rand(4), up = 1 + Rand(2);
      Gap(plank + 2);
      for (int x = x0 + 1; x <= x0 + plank; ++x)
        _grid.Set(x, _gh + up, x == x0 + 1 ? gid::kOnewayLeft : x == x0 + plank ? gid::kOnewayRight : gid::kOnewayMiddle);
      Coins(x0 + 2, x0 + plank - 1, _gh + up + 1);
      Flat(3);
    }
  } else if (m == "moving" || m == "onewaymoving") {
    // Rides 4 tiles to the right once stood on; a one-tile step on and off (later a step down
    // onto it), over a pit 8 or 9 wide; later a flyer may wait above the ride.
    if (intro && _gh < 2) StepTo(2);
    const int x0 = _x;
    const int wide = hard ? 8 + Rand(2) : 9;
    Gap(wide);
    if (intro)
      for (int x = x0; x < x0 + wide; ++x) _grid.SetGround(x, _gh - 2);  // a pit to climb out of, not a fall
    const int ride = hard && _gh >= 1 && Chance(0.4f) ? _gh - 1 : _gh;
    _grid.Set(x0 + 1, ride, m == "moving" ? gid::kMovingH : gid::kMovingOneway);
    Coins(x0 + 4, x0 + 6, ride + 3);
    if (hard && _known.count("flyer") && Chance(0.5f) && ride + 6 <= kTopY) _grid.Set(x0 + 5, ride + 6, gid::kFlyer);
    Flat(4);
  } else if (m == "vmoving") {
    // A lift up a wall too high to jump, from the lowest ground: the lift's ride reaches the top
    // of a wall six high from there, not from a row higher.
    if (_gh != 0) StepTo(0);
    // Flush with the ground, so walking on is enough; it rides up while stood on.
    _grid.Set(_x, _gh, gid::kMovingV);
    for (int i = 0; i < 3; ++i) _grid.SetGround(_x++, _gh - 1);
    const int low = _gh;
    _gh = low + 6;
    Flat(4);
    Coins(_x - 3, _x - 1, _gh + 1);
    _gh = low;
    Flat(3);
  } else if (m == "falling") {
    // One to three platforms that drop once stood on, four apart, over a pit as wide as they need.
    if (intro && _gh < 2) StepTo(2);
    const int x0 = _x;
    const int count = hard ? 1 + Rand(FirstWorld() ? 2 : 3) : 2;
    const int wide = 4 * count + 1;
    Gap(wide);
    if (intro)
      for (int x = x0; x < x0 + wide; ++x) _grid.SetGround(x, _gh - 2);
    for (int i = 0; i < count; ++i) _grid.Set(x0 + 1 + 4 * i, _gh, gid::kFalling);
    Coins(x0 + 2, x0 + wide - 3, _gh + 2);
    Flat(4);
  } else if (m == "water") {
    if (_gh < 1) StepTo(1);
    const int x0 = _x;
    const int n = hard ? 9 : 6;
    for (int i = 0; i < n; ++i) {
      _grid.SetGround(_x, _gh - 2);
      _grid.Set(_x, _gh - 1, gid::kWaterBody);
      _grid.Set(_x, _gh, gid::kWaterSurface);
      ++_x;
    }
    Coins(x0 + 1, x0 + n - 2, _gh - 1);
    Flat(4);
  } else if (m == "ice" || m == "conveyor") {
    const int n = hard ? 8 : 10;
    const int g = m == "ice" ? gid::kIce : (intro || Chance(0.5f)) ? gid::kConveyorRight : gid::kConveyorLeft;
    for (int i = 0; i < n; ++i) {
      _grid.Set(_x, _gh, g);
      Flat(1);
    }
    if (hard) {
      Gap(2);
      for (int i = 0; i < 3; ++i) {
        _grid.Set(_x, _gh, g);
        Flat(1);
      }
    }
    Coins(_x - 6, _x - 3, _gh + 2);
    Flat(2);
  } else if (m == "trampoline") {
    // The spring sits flush in a notch of the ground right against a wall too high to jump:
    // walking onto it throws the player up beside the wall, and with right held it lands on top;
    // a miss lands on the spring or the ground again, never in a gap. Its coins stand in a column
    // over the spring, reaching past the wall's top, so they show the way up and reward riding
    // it; coins at hopping height before it drew a jump that clings to the wall short of the top
    // and needs a wall jump timed to the frame.
    if (_gh > 2) StepTo(2);
    if (_gh < 1) StepTo(1);
    Flat(2);
    const int low = _gh;
    for (int y = low + 4; y <= low + 6; ++y) Coins(_x, _x, y);
    _grid.SetGround(_x, low - 1);
    _grid.Set(_x, low, gid::kTrampoline);
    ++_x;
    _gh = low + 5;
    Flat(4 + Rand(3));
    Coins(_x - 4, _x - 1, _gh + 2);
    _gh = low;
    Flat(3);
  } else if (m == "crumble") {
    if (intro) {
      Flat(10);
      for (int x = _x - 7; x <= _x - 3; ++x) _grid.Set(x, _gh + 3, gid::kCrumble);
      Coins(_x - 7, _x - 3, _gh + 4);
    } else {
      const int x0 = _x;
      Gap(5);
      for (int x = x0; x < x0 + 5; ++x) _grid.Set(x, _gh, gid::kCrumble);
      Coins(x0, x0 + 4, _gh + 2);
      Flat(3);
    }
  } else if (m == "spikes") {
    // Floor spikes under open sky with a long landing after them; the hard form adds a low
    // ceiling further on, far enough that a running jump over the floor spikes comes down
    // before it.
    const int x0 = _x;
    Flat(hard ? 23 : 9);
    _grid.Set(x0 + 5, _gh + 1, gid::kSpikesUp);
    if (hard) {
      _grid.Set(x0 + 6, _gh + 1, gid::kSpikesUp);
      // A low ceiling with spikes under it: walk, don't jump. The first world's ceiling is
      // plain: a jump under it bumps a head and costs nothing.
      for (int x = x0 + 16; x <= x0 + 19; ++x) {
        _grid.Set(x, _gh + 4, gid::kHard);
        if (!FirstWorld()) _grid.Set(x, _gh + 3, gid::kSpikesDown);
      }
      Coins(x0 + 16, x0 + 19, _gh + 1);
    }
  } else if (m == "lava") {
    for (int pit = 0; pit < (hard ? 2 : 1); ++pit) {
      const int n = hard ? gapWide : 2;
      for (int i = 0; i < n; ++i) {
        _grid.SetGround(_x, kNoGround);
        for (int y = -1; y <= _gh - 1; ++y) _grid.Set(_x, y, y == _gh - 1 ? gid::kLavaSurface : gid::kLavaBody);
        ++_x;
      }
      Flat(3);
    }
  } else if (m == "hills") {
    // A rise and a fall on slopes, steep or gentle, with a plateau between; no enemy is placed on
    // a slope, so the first meeting with one is on the level.
    const int rise = std::min(1 + Rand(2) + (hard && Chance(0.5f) ? 1 : 0), 5 - _gh);
    for (int i = 0; i < rise; ++i) Slope(true, Chance(0.5f));
    const int plateau = _x;
    Flat(4 + Rand(4));
    Coins(plateau + 1, _x - 2, _gh + 2);
    if (rise > 0 && _gh + 4 <= kTopY && Chance(0.5f)) {
      // A used-looking block that only bounces, beside one that still pays.
      _grid.Set(plateau + 1, _gh + 4, gid::kBonusEmpty);
      _grid.Set(plateau + 2, _gh + 4, Chance(0.2f) ? gid::kBonusStar : gid::kBonusCoin);
      _grid.Set(plateau + 3, _gh + 4, gid::kBonusEmpty);
    }
    for (int i = 0; i < rise; ++i) Slope(false, Chance(0.5f));
    Flat(2);
  } else if (m == "islands") {
    // Ledges floating over a pit, each a short jump from the last; met first over a pit floor to
    // climb out of, later over a fall.
    if (intro && _gh < 2) StepTo(2);
    const int x0 = _x;
    const int base = _gh;
    Gap(2);
    const int count = hard ? 3 : 2;
    for (int i = 0; i < count; ++i) {
      // Late in the game a ledge may be only two wide: a small landing to aim for, but one a jump
      // a few frames off still finds.
      const int w = !hard ? 4 : _hardness > 0.5f && Chance(0.3f) ? 2 : std::max(MinLanding(), 2 + Rand(3));
      // Over the pit floor, two rows of headroom under the ledges for a tall player.
      const int top = std::min(intro ? base + 2 : base + 1 + Rand(2), kTopY - 3);
      Island(_x, top, w);
      Coins(_x, _x + w - 1, top + 1);
      if (i == 1 && w > 1 && top + 4 <= kTopY) _grid.Set(_x + w / 2, top + 4, Chance(0.3f) ? gid::kBonusStar : gid::kBonusCoin);
      _x += w;
      Gap(std::min(MaxGap(), 2 + (hard ? Rand(2) : 0)));
    }
    if (intro)
      for (int x = x0; x < _x; ++x) _grid.SetGround(x, base - 2);
    Flat(4);
  } else if (m == "secret") {
    Secret();
  } else if (m == "spikeball") {
    const int x0 = _x;
    // Two balls far enough apart that a jump past the first comes down before the second.
    Flat(hard ? 18 : 9);
    _grid.Set(x0 + 5, _gh + 3, gid::kSpikeBall);
    if (hard) _grid.Set(x0 + 14, _gh + 3, gid::kSpikeBall);
  } else if (m == "hopper" && hard) {
    // Hoppers over a pit: they hop up out of a dip in their own rhythm, and the player jumps the
    // dip between their hops or stomps one. A miss lands on the dip's floor, 2 down, to climb out.
    if (_gh < 1) StepTo(1);
    Flat(3);
    const int x0 = _x;
    const int wide = FirstWorld() ? 4 : 5 + Rand(2);
    for (int i = 0; i < wide; ++i) _grid.SetGround(_x++, _gh - 2);
    _grid.Set(x0 + 1, _gh - 1, gid::kHopper);
    if (!FirstWorld()) _grid.Set(x0 + wide - 2, _gh - 1, gid::kHopper);
    Coins(x0, x0 + wide - 1, _gh + 3);
    Flat(4);
  } else {
    // The enemies, on flat ground with room to meet them.
    const int g = m == "walker" ? gid::kWalker
                  : m == "snail" ? gid::kSnail
                  : m == "flyer" ? gid::kFlyer
                  : m == "hopper" ? gid::kHopper
                                  : gid::kThrower;
    const int x0 = _x;
    Flat(hard ? 12 : 9);
    const int y = g == gid::kFlyer ? _gh + 4 : _gh + 1;
    _grid.Set(x0 + 7, y, g);
    if (hard && Chance(0.3f + 0.5f * _hardness)) _grid.Set(x0 + 10, y, g);
  }
}

void LevelBuilder::Finish() {
  StepTo(0);
  Flat(3);
  _quiet.push_back({_x - 3, _x + 60});
  // Six ways up to the flag, taken in turn, so no one ends more than a fifth of the levels.
  static const char* kEndings[6] = {"staircase", "pyramid", "pipes", "last pits", "hill", "block roof"};
  const int kind = _plan.file % 6;
  _summary.ending = kEndings[kind];
  if (kind == 0) {
    for (int i = 1; i <= 4; ++i) {
      for (int y = 1; y <= i; ++y) _grid.Set(_x, y, gid::kHard);
      Flat(1);
    }
  } else if (kind == 1) {
    for (int i = 1; i <= 7; ++i) {
      const int h = i <= 4 ? i : 8 - i;
      for (int y = 1; y <= h; ++y) _grid.Set(_x, y, gid::kHard);
      if (i == 4) Coins(_x, _x, h + 2);
      Flat(1);
    }
  } else if (kind == 2) {
    for (int p = 0; p < 3; ++p) {
      const int height = 2 + p;
      for (int y = 1; y < height; ++y) _grid.Set(_x, y, gid::kPipeLeft), _grid.Set(_x + 1, y, gid::kPipeRight);
      _grid.Set(_x, height, gid::kPipeTopLeft);
      _grid.Set(_x + 1, height, gid::kPipeTopRight);
      Coins(_x, _x + 1, height + 2);
      Flat(4);
    }
  } else if (kind == 3) {
    for (int n : {2, 1, std::min(3, MaxGap())}) {
      Coins(_x, _x + n - 1, 3);
      Gap(n);
      Flat(std::max(2, MinLanding()));
    }
  } else if (kind == 4) {
    Slope(true, true);
    Slope(true, false);
    Flat(3);
    Coins(_x - 3, _x - 1, _gh + 2);
    Slope(false, false);
    Slope(false, true);
  } else {
    const int x0 = _x;
    Flat(8);
    for (int x = x0 + 1; x <= x0 + 6; ++x) _grid.Set(x, 4, x == x0 + 3 ? gid::kBonusCoin : gid::kBrick);
    Coins(x0 + 1, x0 + 6, 1);
  }
  Flat(4);
  _grid.Set(_x, 1, gid::kGoalFlag);
  Flat(6);
  _grid.Set(_x, 1, gid::kCastle);
  Flat(7);
  // A wall right of the castle: the way on is through the gate.
  _gh = kTopY;
  Flat(2);
}

void LevelBuilder::BossArena() {
  _summary.ending = "boss arena";
  StepTo(0);
  Flat(3);
  _grid.Set(_x, 1, gid::kCheckpoint);
  Flat(3);
  _grid.Set(_x, 4, gid::kBonusMushroom);
  Flat(3);
  const int x0 = _x;
  Flat(kArenaWidth);
  _grid.Set(x0 + 15, 2, gid::kBoss);
  for (int x = x0; x < x0 + kArenaWidth; x += 5) _grid.Set(x, 8, gid::kDecoSky, 2);
  // The far wall closes the arena.
  _gh = kTopY;
  Flat(2);
}

void LevelBuilder::Decorate() {
  // A cave has no plants, hills or sky: only its signs.
  const bool cave = _plan.file % 10 == 5;
  for (int x = 1; x + 3 < _x; ++x) {
    const int h = _grid.Ground(x);
    if (h == kNoGround || h >= kTopY - 3) continue;
    bool flat = true;
    for (int i = 0; i < 3; ++i) {
      const int surface = _grid.Get(x + i, h, 1);
      flat = flat && _grid.Ground(x + i) == h && _grid.Get(x + i, h + 1) == 0 && surface != gid::kWaterSurface &&
             (surface < gid::kSlope45Up || surface > gid::kSlope22DownLow);
    }
    if (!flat || _grid.Get(x, h + 1, 2) != 0) continue;
    const int r = Rand(100);
    if (cave) continue;  // the catalogue's mound is a green hill: no cave has one
    if (r < 6) _grid.Set(x, h + 1, gid::kDecoSmall, 2);
    else if (r < 9) _grid.Set(x, h + 1, gid::kDecoTall, 2);
    else if (r < 12) _grid.Set(x, h + 1, gid::kDecoMound, 2);
    else if (r < 14) _grid.Set(x, h + 1, gid::kDecoFence, 2);
    if (r < 14) x += 3;
  }
  if (!cave)
    for (int x = 4 + Rand(6); x < _x - 3; x += 11 + Rand(9)) _grid.Set(x, 7 + Rand(2), gid::kDecoSky, 2);
  for (int x : _signs) {
    const int h = _grid.Ground(x);
    if (h != kNoGround && _grid.Get(x, h + 1) == 0) _grid.Set(x, h + 1, gid::kDecoSign, 2);
  }
}

void LevelBuilder::Secret() {
  Flat(2);
  if (_known.count("trampoline") && _gh <= 1 && Chance(0.6f)) {
    // A spring in the ground under an empty sky, and a coin row at the top of the view.
    const int low = _gh;
    _grid.SetGround(_x, low - 1);
    _grid.Set(_x, low, gid::kTrampoline);
    ++_x;
    Flat(5);
    Coins(_x - 7, _x - 1, std::min(kTopY, low + 8));
    ++_summary.secrets;
    return;
  }
  // A ledge high up, reached over two hard blocks, with coins on it and, where the view leaves
  // room, a star brick above it that nobody sees from the ground (counted with the star bricks).
  const int x0 = _x;
  Flat(9);
  if (_gh + 6 > kTopY) return;
  _grid.Set(x0 + 1, _gh + 1, gid::kHard);
  _grid.Set(x0 + 2, _gh + 1, gid::kHard);
  _grid.Set(x0 + 2, _gh + 2, gid::kHard);
  Island(x0 + 4, _gh + 5, 3);
  Coins(x0 + 4, x0 + 6, _gh + 6);
  if (_gh + 8 <= kTopY) _grid.Set(x0 + 5, _gh + 8, gid::kBrickStar);
  else ++_summary.secrets;
}

bool LevelBuilder::HasEnemy(int x0, int x1) const {
  for (int x = std::max(0, x0); x <= x1 && x < _grid.width(); ++x)
    for (int y = -1; y <= kTopY; ++y) {
      const int g = _grid.Get(x, y);
      if ((g >= gid::kWalker && g <= gid::kThrower) || g == gid::kSpikeBall || g == gid::kBoss) return true;
    }
  return false;
}

// Ground in the three columns before a group, none of it a pit, a pond or a step down into this
// stretch: a jump over a pit lands clear of the group.
bool LevelBuilder::Approach(int x) const {
  for (int i = 1; i <= 3; ++i) {
    const int g = x - i < 0 ? kNoGround : _grid.Ground(x - i);
    if (g == kNoGround || g < _grid.Ground(x) - 1) return false;
  }
  return true;
}

// Spikes: a group beside them would leave no room to get past both (a pit of lava is a pit, kept
// clear by the approach).
bool LevelBuilder::HasHazard(int x0, int x1) const {
  for (int x = std::max(0, x0); x <= x1 && x < _grid.width(); ++x)
    for (int y = -1; y <= kTopY; ++y) {
      const int g = _grid.Get(x, y);
      if (g == gid::kSpikesUp || g == gid::kSpikesDown) return true;
    }
  return false;
}

bool LevelBuilder::FreeFlat(int x, int n) const {
  const int h = _grid.Ground(x);
  if (h == kNoGround || h + 4 > kTopY) return false;
  for (int i = 0; i < n; ++i) {
    if (_grid.Ground(x + i) != h) return false;
    const int surface = _grid.Get(x + i, h);
    if (surface != 0 && surface != gid::kIce && surface != gid::kConveyorLeft && surface != gid::kConveyorRight)
      return false;
    for (int y = h + 1; y <= h + 3; ++y)
      if (_grid.Get(x + i, y) != 0) return false;
  }
  return true;
}

void LevelBuilder::Populate(int from, int to) {
  std::vector<int> kinds;
  for (int i = 0; i < 5; ++i)
    if (_known.count(kEnemies[i])) kinds.push_back(i);
  if (kinds.empty()) return;
  const float perScreen = (_plan.file <= 19 ? 0.6f : 1.3f) + 0.5f * _intensity + 0.15f * _hardness;
  int have = 0;
  for (int x = from; x < to; ++x)
    for (int y = -1; y <= kTopY; ++y) have += _grid.Get(x, y) >= gid::kWalker && _grid.Get(x, y) <= gid::kThrower;
  int want = static_cast<int>(std::lround(perScreen * (to - from) / 20.0f)) - have;
  auto quiet = [this](int x0, int x1) {
    for (auto [a, b] : _quiet)
      if (x1 >= a && x0 <= b) return true;
    return false;
  };
  // Under a row of blocks a flyer has no room: a walker (known from the second file on) stands in.
  auto put = [this](int kind, int x) {
    const int h = _grid.Ground(x);
    const bool flies = kEnemyGids[kind] == gid::kFlyer;
    if (flies && _grid.Get(x, h + 4) != 0) kind = 0;
    _grid.Set(x, kEnemyGids[kind] == gid::kFlyer ? h + 4 : h + 1, kEnemyGids[kind]);
  };
  const int walker = 0, thrower = 4, flyer = 3;
  for (int x = from; x < to && want > 0;) {
    if (quiet(x - 1, x + 6) || !FreeFlat(x, 6) || HasEnemy(x - 3, x + 8) || HasHazard(x - 3, x + 8) || !Approach(x)) {
      ++x;
      continue;
    }
    const bool known2 = kinds.size() > 1;
    const int a = kinds[Rand(static_cast<int>(kinds.size()))];
    int b = kinds[Rand(static_cast<int>(kinds.size()))];
    if (known2 && b == a) b = kinds[(std::find(kinds.begin(), kinds.end(), a) - kinds.begin() + 1) % kinds.size()];
    const int shape = Rand(5);
    int placed = 0;
    if (shape == 0 && _known.count("thrower") && want >= 3) {
      // A thrower behind a wall of walkers.
      put(walker, x + 1), put(walker, x + 3), put(thrower, x + 5);
      placed = 3;
    } else if (shape == 1 && _known.count("flyer") && want >= 2) {
      put(flyer, x + 2), put(a == flyer ? walker : a, x + 4);
      placed = 2;
    } else if (shape == 2 && want >= 2) {
      put(a, x + 1), put(a, x + 4);  // a pair, a few tiles apart
      placed = 2;
    } else if (shape == 3 && known2 && want >= 2) {
      put(a, x + 2), put(b, x + 5);
      placed = 2;
    } else {
      put(a, x + 3);
      placed = 1;
    }
    want -= placed;
    x += 8 + Rand(6);
  }
}

LevelGrid LevelBuilder::Build(LevelSummary& summary) {
  _summary = LevelSummary();
  _summary.file = _plan.file;
  _summary.world = _world;
  _summary.title = _plan.title;
  _summary.bonus = _plan.bonus;
  _summary.boss = _plan.boss;
  _summary.introduced = _plan.introduce;
  const int begin = _x;
  Start();

  // The plan's new mechanics come first, one at a time; then the known ones mixed, harder.
  std::vector<std::string> pool = _plan.use;
  for (const std::string& m : _plan.introduce) pool.push_back(m);
  if (pool.empty()) pool = {"gap", "blocks"};
  const int end = begin + _plan.length - (_plan.boss ? kArenaWidth + 11 : kFinishWidth);
  const int half = begin + (end - begin) / 2;
  bool passage = !_plan.bonus, checkpoint = !_plan.checkpoint;
  for (const std::string& m : _plan.introduce) Section(m, true);
  std::vector<std::string> unmet = _plan.use;
  // Something to find off the way: once in a level, twice in a long one.
  for (int i = 0; i < (_plan.length >= 200 ? 2 : 1) && !_plan.boss; ++i) unmet.push_back("secret");
  std::string last;
  while (_x < end) {
    if (!passage && _x > begin + (end - begin) / 3) {
      // The hidden passage: a pipe like any other, with its entry marker on the mouth.
      if (_gh > 2) StepTo(2);
      Flat(3);
      _grid.Set(_x, _gh + 1, gid::kPipeLeft);
      _grid.Set(_x + 1, _gh + 1, gid::kPipeRight);
      _grid.Set(_x, _gh + 2, gid::kPipeTopLeft);
      _grid.Set(_x + 1, _gh + 2, gid::kPipeTopRight);
      _grid.Set(_x, _gh + 3, gid::kPassageEnter);
      _quiet.push_back({_x - 4, _x + 6});
      Flat(5);
      _returnX = _x - 2;
      _returnY = _gh + 1;
      passage = true;
      continue;
    }
    if (!checkpoint && _x > half) {
      Flat(3);
      _grid.Set(_x, _gh + 1, gid::kCheckpoint);
      _quiet.push_back({_x - 3, _x + 4});
      _summary.checkpoint = true;
      Flat(4);
      checkpoint = true;
      continue;
    }
    // Every mechanic the plan names is met at least once before the mix repeats any.
    std::string m;
    if (!unmet.empty()) {
      const int i = Rand(static_cast<int>(unmet.size()));
      m = unmet[i];
      unmet.erase(unmet.begin() + i);
    } else {
      m = pool[Rand(static_cast<int>(pool.size()))];
      if (m == last && pool.size() > 1) m = pool[Rand(static_cast<int>(pool.size()))];
      if (Chance(0.25f)) m = Chance(0.5f) ? "blocks" : Chance(0.5f) ? "gap" : "pyramid";
    }
    // The ground rises and falls between sections, so no two levels run along the same line.
    if (Chance(0.4f)) StepTo(Rand(4));
    Section(m, false);
    last = m;
    if (Chance(0.3f)) {
      Flat(2);
      Coins(_x - 2, _x - 1, _gh + 2);
    }
  }
  const int pathEnd = _x;
  Populate(begin, pathEnd);
  if (_plan.boss) BossArena(); else Finish();
  _summary.pathLength = _x;
  Decorate();
  if (_plan.bonus) BonusArea();
  if (_plan.boss) _summary.checkpoint = true;

  LevelGrid out = _grid.Cropped(_x);
  out.TileGround();
  _summary.width = _x;
  _summary.coins = out.Count(gid::kCoin) + out.Count(gid::kBonusCoin) + 6 * out.Count(gid::kBrickCoins);
  _summary.secrets += out.Count(gid::kBrickStar) + (_plan.bonus ? 1 : 0);
  for (int i = 0; i < 5; ++i)
    if (const int n = out.Count(kEnemyGids[i])) {
      _summary.enemies += n;
      _summary.enemyKinds.insert(kEnemies[i]);
    }
  summary = _summary;
  return out;
}

}  // namespace levelgen
