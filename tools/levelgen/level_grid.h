#pragma once
// The two tile layers of a level being built, with the ground kept as a height per column so its
// edges and corners can be chosen once the whole outline is known. Writes the Tiled file.
#include <string>
#include <vector>

namespace levelgen {

// Catalogue gids (entry + 1), the same in every world.
namespace gid {
constexpr int kGroundTopLeft = 1, kGroundTop = 2, kGroundTopRight = 3, kGroundLeft = 4, kGroundFill = 5,
              kGroundRight = 6, kGroundBottomLeft = 7, kGroundBottom = 8, kGroundBottomRight = 9,
              kInnerTopLeft = 10, kInnerTopRight = 11, kGroundSingle = 12;
constexpr int kSlope45Up = 13, kSlope45Down = 14, kSlope22UpLow = 15, kSlope22UpHigh = 16, kSlope22DownHigh = 17,
              kSlope22DownLow = 18;
constexpr int kBrick = 19, kBrickCoins = 20, kBrickStar = 21, kBonusCoin = 22, kBonusMushroom = 23,
              kBonusFlower = 24, kBonusStar = 25, kBonusEmpty = 26, kHard = 27, kCrumble = 28;
constexpr int kPipeTopLeft = 29, kPipeTopRight = 30, kPipeLeft = 31, kPipeRight = 32;
constexpr int kMovingH = 33, kMovingV = 34, kMovingOneway = 35, kFalling = 36;
constexpr int kOnewayLeft = 37, kOnewayMiddle = 38, kOnewayRight = 39, kCoin = 40;
constexpr int kWaterSurface = 41, kWaterBody = 42, kIce = 43, kConveyorLeft = 44, kConveyorRight = 45;
constexpr int kTrampoline = 46, kSpikesUp = 47, kSpikesDown = 48, kLavaSurface = 49, kLavaBody = 50;
constexpr int kStart = 51, kCheckpoint = 52, kGoalFlag = 53, kCastle = 54, kPassageEnter = 55,
              kPassageExit = 56, kBoss = 57;
constexpr int kWalker = 58, kSnail = 59, kFlyer = 60, kHopper = 61, kThrower = 62;
constexpr int kDecoSmall = 63, kDecoTall = 64, kDecoFence = 65, kDecoSign = 66, kDecoSky = 67,
              kDecoMound = 68, kSpikeBall = 69;
// Filler entries whose cells only mark points: the bonus area's arrival and the way back.
constexpr int kBonusArrival = 71, kBonusReturn = 72;
}  // namespace gid

constexpr int kNoGround = -100;
constexpr int kMapHeight = 11;  // rows y = -1 (bottom) .. 9 (top): what the fixed camera shows
constexpr int kTopY = kMapHeight - 2;

class LevelGrid {
 public:
  explicit LevelGrid(int width);
  int width() const { return _width; }

  // Ground: column x is solid from the bottom row up to y = h (kNoGround: a gap).
  void SetGround(int x, int h);
  int Ground(int x) const;

  // A cell of layer 1 (things) or layer 2 (decorations); y in world rows, -1..9.
  void Set(int x, int y, int g, int layer = 1);
  int Get(int x, int y, int layer = 1) const;
  bool Inside(int x, int y) const { return x >= 0 && x < _width && y >= -1 && y <= kTopY; }

  // Turns the ground heights into surface, edge and corner tiles (under what layer 1 already holds).
  void TileGround();

  // The first `width` columns.
  LevelGrid Cropped(int width) const;

  // Counts the cells of layer 1 holding gid g.
  int Count(int g) const;

  // The Tiled map: two CSV layers and the world's tileset, as the editor writes it.
  std::string Tmx(int world) const;

 private:
  int Index(int x, int y) const { return (kTopY - y) * _width + x; }
  int _width;
  std::vector<int> _ground;
  std::vector<int> _layer1, _layer2;
};

}  // namespace levelgen
