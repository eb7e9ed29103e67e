/*
 * Draws the tile sheets of one world and hands them to the Output. WriteWorldTiles looks up the
 * world's colour table once and passes it to the frame builders. Ground and slope pieces are
 * described by small tests that say which pixels are solid, and DrawGround turns such a test into
 * a picture. The order of frames is a sheet's numbering, on which preview.cpp relies, so a new
 * frame belongs at the end of its sheet.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/blocks.h"
#include "tools/artgen/ground.h"
#include "tools/artgen/sections.h"

namespace artgen {

namespace {

std::vector<Frame> GroundFrames(const WorldLook& w) {
  struct Def {
    const char* name;
    SolidFn solid;
    InnerCorner inner;
    bool round;
  };
  // The tests also answer for coordinates outside the 16x16 cell, which stand for its neighbours:
  // top_left calls x < 0 and y < 0 empty and so has open edges on those two sides. The inner
  // corners are solid all round, as fill is, and differ from it by the InnerCorner value.
  const std::vector<Def> defs = {
      {"top_left", [](int x, int y) { return x >= 0 && y >= 0; }, InnerCorner::None, true},
      {"top", [](int, int y) { return y >= 0; }, InnerCorner::None, true},
      {"top_right", [](int x, int y) { return x < 16 && y >= 0; }, InnerCorner::None, true},
      {"left", [](int x, int) { return x >= 0; }, InnerCorner::None, true},
      {"fill", [](int, int) { return true; }, InnerCorner::None, true},
      {"right", [](int x, int) { return x < 16; }, InnerCorner::None, true},
      {"bottom_left", [](int x, int y) { return x >= 0 && y < 16; }, InnerCorner::None, true},
      {"bottom", [](int, int y) { return y < 16; }, InnerCorner::None, true},
      {"bottom_right", [](int x, int y) { return x < 16 && y < 16; }, InnerCorner::None, true},
      {"inner_top_left", [](int, int) { return true; }, InnerCorner::TopLeft, true},
      {"inner_top_right", [](int, int) { return true; }, InnerCorner::TopRight, true},
      {"single", [](int x, int y) { return x >= 0 && x < 16 && y >= 0 && y < 16; }, InnerCorner::None, true},
  };
  std::vector<Frame> frames;
  for (const auto& d : defs) frames.push_back({d.name, DrawGround(w, d.solid, 16, d.round, d.inner)});
  return frames;
}

std::vector<Frame> SlopeFrames(const WorldLook& w) {
  // True when the centre of row y lies under the surface line, as y grows downwards.
  auto above = [](int y, float surface) { return y + 0.5f > surface; };
  struct Def {
    const char* name;
    SolidFn solid;
  };
  // Beyond the cell's sides the tests give the level of the ground the slope meets. Shallow slopes
  // come in pairs that join at half height: up22_low is solid from row 16 at x 0 and from row 8 at
  // x 15, and up22_high goes on from row 8 to row 0.
  const std::vector<Def> defs = {
      {"up45", [=](int x, int y) { return x < 0 ? y >= 16 : x >= 16 ? y >= 0 : y >= 16 - x; }},
      {"down45", [=](int x, int y) { return x < 0 ? y >= 0 : x >= 16 ? y >= 16 : y >= x + 1; }},
      {"up22_low", [=](int x, int y) { return x < 0 ? y >= 16 : x >= 16 ? y >= 8 : above(y, 16 - (x + 0.5f) / 2); }},
      {"up22_high", [=](int x, int y) { return x < 0 ? y >= 8 : x >= 16 ? y >= 0 : above(y, 8 - (x + 0.5f) / 2); }},
      {"down22_high", [=](int x, int y) { return x < 0 ? y >= 0 : x >= 16 ? y >= 8 : above(y, (x + 0.5f) / 2); }},
      {"down22_low", [=](int x, int y) { return x < 0 ? y >= 8 : x >= 16 ? y >= 16 : above(y, 8 + (x + 0.5f) / 2); }},
  };
  std::vector<Frame> frames;
  for (const auto& d : defs) frames.push_back({d.name, DrawGround(w, d.solid, 32, false)});
  return frames;
}

Image SpikeBall(const WorldLook& w, int frame) {
  // Desert: a blue-grey steel ball, since a sandstone one vanished against the browns; castle: an
  // iron ball. The spikes turn an eighth per frame.
  Image img(16, 16);
  const bool desert = w.number == 3;
  const Rgba light = desert ? Hex("#e4ecf8") : w.metalLight, mid = desert ? Hex("#7c8cac") : w.metalMid,
             dark = desert ? Hex("#2c3450") : w.metalDark;
  // Eight spikes stand 45 degrees apart and frame 1 turns them by 22.5. Another 22.5 would look
  // like frame 0 again, so two frames make a full cycle. At angle 0 the tip is pixel (14, 8) and
  // its root (13, 8), both outside the ball's radius of 4.8, so the ball drawn next does not cover
  // them.
  for (int i = 0; i < 8; ++i) {
    const float a = i * 0.785398f + frame * 0.392699f;
    const float cx = 8 + 6.6f * std::cos(a), cy = 8 + 6.6f * std::sin(a);
    img.Set(static_cast<int>(cx), static_cast<int>(cy), dark);
    img.Set(static_cast<int>(8 + 5.4f * std::cos(a)), static_cast<int>(8 + 5.4f * std::sin(a)), mid);
  }
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const float dx = x + 0.5f - 8, dy = y + 0.5f - 8;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > 4.8f) continue;
      // dx + dy measures along the diagonal, which puts the light at the upper left and the shade
      // at the lower right.
      img.Set(x, y, (dx + dy < -3.5f) ? light : (dx + dy > 3.0f ? dark : mid));
    }
  img.Set(6, 6, ink::White());
  Outline(img, w.outline);
  return img;
}

}  // namespace

void WriteWorldTiles(Output& out, int world) {
  const WorldLook& w = World(world);
  const std::string dir = "Sprites/World" + std::to_string(world) + "/";
  out.Sheet(dir + "ground", 16, 16, 0.5f, 0.5f, GroundFrames(w), 6,
            "ground pieces: surface corners and edges, fill, inner corners, single block");
  // A pivot of 0.75 is 24 px up in a 32 px cell, the middle of the upper tile, so slopes line up
  // with the 16 px ground pieces.
  out.Sheet(dir + "slopes", 16, 32, 0.5f, 0.75f, SlopeFrames(w), 6,
            "slopes: the upper 16x16 is the tile, the lower half carries the surface band over the fill below");

  // The pushes number the cells: brick 0, used 1, bonus 2 to 5, hard 6, crumble 7 to 9, alt_brick
  // 10.
  std::vector<Frame> blocks = {{"brick", Brick(w)}, {"used", UsedBlock(w)}};
  for (int f = 0; f < 4; ++f) blocks.push_back({"bonus" + std::to_string(f), BonusBlock(w, f)});
  blocks.push_back({"hard", HardBlock(w)});
  for (int s = 0; s < 3; ++s) blocks.push_back({"crumble" + std::to_string(s), CrumbleBlock(w, s)});
  blocks.push_back({"alt_brick", AltBrick(w)});
  out.Sheet(dir + "blocks", 16, 16, 0.5f, 0.5f, blocks, 6,
            "blocks: brick, used, bonus shine cycle (4), hard, crumbling stages (3), second brick look");

  out.Sheet(dir + "pipes", 16, 16, 0.5f, 0.5f,
            {{"top_left", PipePart(w, true, true)},
             {"top_right", PipePart(w, true, false)},
             {"body_left", PipePart(w, false, true)},
             {"body_right", PipePart(w, false, false)}},
            4, "pipe quarters: mouth left and right, body left and right");
  out.Sheet(dir + "platforms", 48, 16, 1.0f / 6.0f, 0.5f,
            {{"moving", Platform(w, 0)},
             {"moving_oneway", Platform(w, 1)},
             {"falling", Platform(w, 2)},
             {"falling_shake", Platform(w, 3)}},
            2, "3-tile platforms, pivot in the middle of the left tile; the walking surface is the top edge");
  out.Sheet(dir + "oneway", 16, 16, 0.5f, 0.5f,
            {{"left", OneWay(w, 0)}, {"middle", OneWay(w, 1)}, {"right", OneWay(w, 2)}}, 3,
            "one-way plank pieces; the plank is the top 6 px of the cell");
  std::vector<Frame> pieces;
  const char* kinds[3] = {"brick", "used", "alt"};
  // The cell is k * 4 + r, so alt2 is 10.
  for (int k = 0; k < 3; ++k)
    for (int r = 0; r < 4; ++r) pieces.push_back({std::string(kinds[k]) + std::to_string(r), Piece(w, k, r)});
  out.Sheet(dir + "pieces", 8, 8, 0.5f, 0.5f, pieces, 4,
            "break debris per block look (brick, used/bonus, second brick), 4 rotation frames each");
  // Worlds 1 and 2 get no spikeball sheet, so code that looks one up has to check the world first.
  if (world >= 3)
    out.Sheet(dir + "spikeball", 16, 16, 0.5f, 0.5f, {{"spin0", SpikeBall(w, 0)}, {"spin1", SpikeBall(w, 1)}}, 2,
              "spiked ball that travels a path: 2 spin frames");
}

}  // namespace artgen
