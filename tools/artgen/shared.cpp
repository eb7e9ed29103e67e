// Objects that look the same in every world: water, lava, spikes, ice, conveyors, the
// trampoline, the level markers and the editor-only icons.
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/draw.h"
#include "tools/artgen/sections.h"
#include "tools/artgen/world.h"

namespace artgen {

namespace {

// Shared rim colour for the objects below. The interface art keeps its own constant with the same
// value, so change both to keep the two matching.
const Rgba kInk = Hex("#20141e");

// Draws one tile pixel by pixel. A surface tile stays empty above its wave crest, while a body
// tile is filled from the top row so that it can be stacked below a surface.
Image Liquid(bool lava, int frame, bool surface) {
  const Rgba light = lava ? Hex("#ffe070") : Hex("#bff0ff");
  const Rgba mid = lava ? Hex("#ff7a1e") : Hex("#3aa0e8");
  const Rgba dark = lava ? Hex("#c8301e") : Hex("#2466c0");
  // Water lets what is behind it show through; lava is opaque.
  const std::uint8_t a = lava ? 255 : 190;
  Image img(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Waves travel one quarter tile per frame; the phase is periodic in 16 pixels.
      const float phase = (x + frame * 4) * 6.2831853f / 16.0f;
      // At x = 0 in frame 0 the sine is 0 and the crest is row 2, so rows 0 and 1 stay empty
      // there. Four frames move the wave 16 px, a full period, so frame 3 leads back into frame 0.
      // The -1 for a body tile makes the skip below impossible.
      const int crest = surface ? static_cast<int>(std::lround(2.0f + 1.5f * std::sin(phase))) : -1;
      if (y < crest) continue;
      Rgba c = mid;
      // The first rule that fits wins: crest, the softer row under it, drifting streaks, then the
      // bottom four rows, which darken from one fifth at row 12 to four fifths at row 15.
      if (surface && y == crest) c = light;
      else if (surface && y == crest + 1) c = Mix(light, mid, 0.5f);
      else if ((y + (x + frame * 2) / 4) % 8 == 0 && (x + y + frame) % 5 < 2) c = Mix(mid, light, 0.35f);
      else if (y > 11) c = Mix(mid, dark, (y - 11) / 5.0f);
      // Comes after the chain, so a spark can replace any colour chosen above, the crest included.
      // Adding frame * 3 lifts the spark pattern three rows per frame, and the mask wraps it
      // within the 16 rows.
      if (lava && Hash(x, (y + frame * 3) & 15, 77) % 23 == 0) c = light;
      img.Set(x, y, WithAlpha(c, a));
    }
  return img;
}

// Builds two upright spikes, each in its own 8 px half, on a plate along the bottom. The ceiling
// version is the same picture turned over, so a change to the shape reaches both.
Image Spikes(bool down) {
  Image img(16, 16);
  const Rgba light = Hex("#f0f4ff"), mid = Hex("#a8b0c8"), dark = Hex("#5c6480");
  const int tip = 2, base = 13;
  for (int s = 0; s < 2; ++s) {
    const float c = s * 8 + 4.0f;
    for (int y = tip; y <= base; ++y) {
      // Half width grows in a straight line from 0.5 at row 2 to 3.5 at row 13. Measured from
      // pixel centres, that is 2 px at the tip and the full 8 px at the foot.
      const float hw = 0.5f + (y - tip) * 3.0f / (base - tip);
      for (int x = s * 8; x < s * 8 + 8; ++x) {
        const float d = x + 0.5f - c;
        if (std::fabs(d) > hw) continue;
        // Each spike gets a mid left flank, a single light column just left of its centre and a
        // dark right half.
        img.Set(x, y, d < -1.0f ? mid : d < 0 ? light : dark);
      }
    }
  }
  Outline(img, kInk);
  // The plate follows the outline, so it covers any rim pixels left in the two bottom rows.
  FillRect(img, 0, 14, 16, 2, dark);
  FillRect(img, 0, 14, 16, 1, mid);
  for (int x = 0; x < 16; ++x) img.Set(x, 15, kInk);
  return down ? img.FlippedY() : img;
}

Image Ice() {
  Image img(16, 16);
  const Rgba light = Hex("#f0fcff"), mid = Hex("#a8e4f8"), dark = Hex("#5ab0e0"), deep = Hex("#3a7cc0");
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      Rgba c = mid;
      if (y < 3) c = light;
      else if (y > 12) c = dark;
      // Glints fall where x + y is a multiple of 9, in rows 4 to 11 only, clear of the light top
      // and dark bottom bands.
      if ((x + y) % 9 == 0 && y > 3 && y < 12) c = light;  // glints
      // Runs after the glints, so a crack wins where both fall. Adding 16 keeps the left side of
      // the remainder positive; the cracks lie where x - y is -3 or 10.
      if ((x - y + 16) % 13 == 0 && y > 5) c = dark;
      img.Set(x, y, c);
    }
  // The frame overwrites the shading at the edges, and the two white pixels set after it lie
  // inside it on row 1.
  for (int x = 0; x < 16; ++x) {
    img.Set(x, 0, deep);
    img.Set(x, 15, deep);
  }
  for (int y = 0; y < 16; ++y) {
    img.Set(0, y, deep);
    img.Set(15, y, deep);
  }
  img.Set(3, 1, ink::White());
  img.Set(4, 1, ink::White());
  return img;
}

Image Conveyor(int frame, bool left) {
  Image img(16, 16);
  const Rgba belt = Hex("#4a4e62"), beltL = Hex("#7c8098"), metal = Hex("#b4bccc"), metalD = Hex("#6c7488");
  const Rgba arrow = Hex("#ffcc3a");
  FillRect(img, 0, 0, 16, 16, belt);
  FillRect(img, 0, 0, 16, 2, beltL);
  FillRect(img, 0, 14, 16, 2, metalD);
  // Treads move 4 px a frame.
  const int shift = (left ? -frame : frame) * 4;
  for (int x = 0; x < 16; ++x)
    if (((x - shift) % 8 + 8) % 8 == 0) {
      img.Set(x, 0, belt);
      img.Set(x, 1, belt);
    }
  // Rollers.
  for (int rx : {4, 12}) {
    FillEllipse(img, rx, 8, 3, 3, metal);
    FillEllipse(img, rx, 8, 1.2f, 1.2f, metalD);
  }
  // A chevron between the rollers shows the direction.
  for (int i = 0; i < 3; ++i) {
    const int x = left ? 7 + i : 9 - i;
    img.Set(x, 6 + i, arrow);
    img.Set(x, 10 - i, arrow);
  }
  // Inking the top row last covers the upper pixel of each tread; the movement shows in row 1.
  for (int x = 0; x < 16; ++x) {
    img.Set(x, 0, kInk);
    img.Set(x, 15, kInk);
  }
  return img;
}

Image Trampoline(int frame) {
  // 0 idle, 1 squeezed by a landing, 2 springing up.
  Image img(16, 16);
  // Only the pad moves; the foot stays at row 13. The springs fill the rows between: four when
  // idle (9 to 12), one when squeezed, seven when springing up.
  const int top = frame == 1 ? 9 : frame == 2 ? 3 : 6;
  const Rgba pad = Hex("#ff5a6e"), padL = Hex("#ffb0b8"), padD = Hex("#b0283c");
  const Rgba spring = Hex("#c8ccd8"), springD = Hex("#6c7088");
  FillRect(img, 2, 13, 12, 3, springD);
  FillRect(img, 2, 13, 12, 1, spring);
  for (int y = top + 3; y < 13; ++y)
    for (int x : {4, 10}) {
      // The coil steps sideways every two rows, counted from the pad, so the zigzag travels with
      // it. When idle, rows 9 and 12 are shifted and rows 10 and 11 are not.
      const bool zig = ((y - top) / 2) % 2;
      FillRect(img, x + (zig ? 1 : 0), y, 2, 1, zig ? spring : springD);
    }
  FillRect(img, 1, top, 14, 3, pad);
  FillRect(img, 1, top, 14, 1, padL);
  FillRect(img, 1, top + 2, 14, 1, padD);
  Outline(img, kInk);
  return img;
}

Image Checkpoint(int frame) {
  // 16x32: pole with a flag that is lowered (not reached) or raised (reached).
  Image img(16, 32);
  FillRect(img, 3, 3, 2, 27, Hex("#d8dce8"));
  FillRect(img, 4, 3, 1, 27, Hex("#8a90a8"));
  FillEllipse(img, 4, 2.5f, 2, 2, ink::GoldLight());
  FillRect(img, 1, 29, 7, 2, Hex("#6c7088"));
  const bool up = frame > 0;
  const int fy = up ? 4 : 20;
  const Rgba cloth = up ? Hex("#48d070") : Hex("#9aa0b4"), clothD = up ? Hex("#23884a") : Hex("#5c627a");
  const int wave = frame == 2 ? 1 : 0;
  for (int x = 0; x < 9; ++x) {
    // Groups of three columns alternate between 0 and 1 px down. Frame 2 swaps the groups, which
    // makes the raised flag wave when it alternates with frame 1.
    const int off = ((x / 3 + wave) % 2);
    // The cloth tapers from 7 px at the pole to 3 px at the last column. Half of the loss is added
    // to the top, so at x = 8 the strip starts 2 px lower and the tail stays centred.
    const int h = 7 - x / 2;
    FillRect(img, 5 + x, fy + off + (7 - h) / 2, 1, h, x > 6 ? clothD : cloth);
  }
  // The white mark belongs to the raised flag and stays put while the cloth ripples.
  if (up) {
    img.Set(8, fy + 3, ink::White());
    img.Set(9, fy + 2, ink::White());
    img.Set(7, fy + 2, ink::White());
  }
  Outline(img, kInk);
  return img;
}

Image GoalPole() {
  // Nine tiles tall; the pivot is the middle of the lowest tile.
  Image img(16, 144);
  FillRect(img, 7, 8, 2, 128, Hex("#e8ecf4"));
  FillRect(img, 8, 8, 1, 128, Hex("#9aa0b8"));
  ShadedEllipse(img, 8, 5, 3.6f, 3.6f, ink::GoldShine(), ink::GoldLight(), ink::GoldDark());
  // The base is painted over the pole, which runs two rows into it, so no gap shows at the joint.
  FillRect(img, 2, 134, 12, 10, Hex("#8a7a6a"));
  FillRect(img, 2, 134, 12, 2, Hex("#c0ae98"));
  FillRect(img, 2, 142, 12, 2, Hex("#5a4c40"));
  Outline(img, kInk);
  return img;
}

Image GoalFlag(int frame) {
  // A banner flying to the right of the pole, which stands just left of this cell.
  Image img(16, 16);
  const Rgba cloth = Hex("#48d070"), clothD = Hex("#23884a"), clothL = Hex("#a8f0b8");
  for (int x = 0; x < 13; ++x) {
    // Multiplying by x / 12 pins the cloth at the pole and lets the free end swing by at most one
    // pixel. In frame 0 the last column gets 0.8 * sin(7.2), about 0.63, and moves down by 1.
    const int off = static_cast<int>(std::lround(0.8f * std::sin((x + frame * 3) * 0.6f) * x / 12.0f));
    for (int y = 0; y < 9; ++y) {
      Rgba c = cloth;
      if (y == 0) c = clothL;
      else if (y == 8 || x == 12) c = clothD;
      img.Set(x, 3 + y + off, c);
    }
  }
  static const std::vector<std::string> emblem = {".#.", "###", ".#."};
  // The emblem moves as one piece, using the ripple at its middle column 6, where x / 12 is 0.5.
  // For frames 0 and 1 the result rounds to 0, so it rests at row 6 in both.
  const int off = static_cast<int>(std::lround(0.8f * std::sin((6 + frame * 3) * 0.6f) * 0.5f));
  StampAscii(img, emblem, {{'#', ink::White()}}, 5, 6 + off);
  Outline(img, kInk);
  return img;
}

Image Castle() {
  // 80x80: a small keep with two towers and a gate at the bottom middle tile.
  Image img(80, 80);
  const Rgba light = Hex("#d8ccc0"), mid = Hex("#b0a090"), dark = Hex("#7a6a5e"), deep = Hex("#4a3e38");
  // Paints a brick wall straight into img at absolute coordinates, with battlements in the four
  // rows above y0. Callers must leave that room at the top.
  auto wall = [&](int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const int row = (y - y0) / 5, yy = (y - y0) % 5;
        // Odd courses are moved by half a brick: the upright joint falls at offset 9 in the first
        // course and at offset 4 in the second.
        const int xx = (x - x0 + (row % 2) * 5) % 10;
        Rgba c = mid;
        if (yy == 4 || xx == 9) c = dark;
        else if (yy == 0) c = light;
        img.Set(x, y, c);
      }
    for (int x = x0; x < x0 + w; x += 6) FillRect(img, x, y0 - 4, 4, 4, mid);  // battlements
  };
  wall(2, 14, 20, 66);
  wall(58, 14, 20, 66);
  // Drawn after the towers, which it overlaps by 4 px on either side, so it stands in front of
  // them.
  wall(18, 30, 44, 50);
  // Tower roofs.
  FillPolygon(img, {{0, 12}, {12, -2}, {24, 12}}, Hex("#c8402e"));
  // The same roof as on the left tower, 56 px further right, which is also the distance between
  // the two towers.
  FillPolygon(img, {{56, 12}, {68, -2}, {80, 12}}, Hex("#c8402e"));
  Line(img, 12, 0, 3, 11, Hex("#ff8a6a"));
  Line(img, 68, 0, 59, 11, Hex("#ff8a6a"));
  // Windows.
  for (int wx : {9, 65}) {
    FillRect(img, wx, 24, 6, 9, deep);
    FillEllipse(img, wx + 3, 24, 3, 2.5f, deep);
    FillRect(img, wx + 1, 27, 2, 3, Hex("#ffd070"));
  }
  FillRect(img, 30, 40, 5, 7, deep);
  FillRect(img, 45, 40, 5, 7, deep);
  // Gate: dark arch in the bottom middle tile, framed by light stone.
  FillRect(img, 31, 60, 18, 20, light);
  FillEllipse(img, 40, 60, 9, 7, light);
  // The dark opening spans columns 33 to 46, inside the middle tile of five (32 to 47), and leaves
  // 2 px of the light stone on either side.
  FillRect(img, 33, 62, 14, 18, Hex("#20161a"));
  FillEllipse(img, 40, 62, 7, 5.5f, Hex("#20161a"));
  for (int x = 35; x < 47; x += 3) FillRect(img, x, 58, 1, 22, Hex("#3a2c28"));  // raised portcullis bars
  // Pennant.
  Line(img, 40, 16, 40, 26, deep);
  FillPolygon(img, {{41, 16}, {48, 19}, {41, 22}}, Hex("#48d070"));
  Outline(img, kInk);
  return img;
}

Image Gate(int frame) {
  // The door alone, closed (0) or open (1), for a gate set into any wall.
  Image img(16, 32);
  FillRect(img, 1, 6, 14, 26, Hex("#d8ccc0"));
  FillEllipse(img, 8, 7, 7, 6, Hex("#d8ccc0"));
  FillRect(img, 3, 8, 10, 24, Hex("#20161a"));
  FillEllipse(img, 8, 8, 5, 4, Hex("#20161a"));
  // The open door is simply the dark arch drawn above; closing it lays wood over exactly the same
  // shape.
  if (frame == 0) {
    FillRect(img, 3, 8, 10, 24, Hex("#8a5a34"));
    FillEllipse(img, 8, 8, 5, 4, Hex("#8a5a34"));
    for (int x = 4; x < 13; x += 3) FillRect(img, x, 5, 1, 27, Hex("#5c3a22"));
    // Set after the planks because it shares column 10 with the last of them.
    img.Set(10, 20, ink::GoldLight());
  }
  Outline(img, kInk);
  return img;
}

// Editor-only pictures: drawn as a badge so they never pass for level art.
Image Badge(Rgba fill, const std::vector<std::string>& glyph, int size = 16) {
  Image img(size, size);
  for (int y = 1; y < size - 1; ++y)
    for (int x = 1; x < size - 1; ++x) img.Set(x, y, WithAlpha(fill, 220));
  for (int i = 0; i < size; ++i) {
    img.Set(i, 0, kInk);
    img.Set(i, size - 1, kInk);
    img.Set(0, i, kInk);
    img.Set(size - 1, i, kInk);
  }
  // Centres the glyph by its longest row. The start glyph, 4 wide and 7 high, goes to 6, 4 in a 16
  // px badge.
  int gw = 0;
  for (const auto& r : glyph) gw = std::max(gw, static_cast<int>(r.size()));
  StampAscii(img, glyph, {{'#', ink::White()}, {'k', kInk}}, (size - gw) / 2, (size - static_cast<int>(glyph.size())) / 2);
  return img;
}

}  // namespace

// Draws the objects above and hands them to the Output. The position of a frame in its list is its
// cell number, the one in the description texts and in references such as name#2, so reordering a
// list changes what existing references show.
void WriteShared(Output& out) {
  std::vector<Frame> water, lava;
  for (int f = 0; f < 4; ++f) water.push_back({"surface" + std::to_string(f), Liquid(false, f, true)});
  // The body follows the four waves as cell 4, and needs just one frame because it has no crest.
  water.push_back({"body", Liquid(false, 0, false)});
  for (int f = 0; f < 4; ++f) lava.push_back({"surface" + std::to_string(f), Liquid(true, f, true)});
  lava.push_back({"body", Liquid(true, 0, false)});
  out.Sheet("Sprites/Water/water", 16, 16, 0.5f, 0.5f, water, 5, "water: 0-3 surface waves, 4 body; translucent");
  out.Sheet("Sprites/Hazards/lava", 16, 16, 0.5f, 0.5f, lava, 5, "lava: 0-3 surface, 4 body");
  out.Sheet("Sprites/Hazards/spikes", 16, 16, 0.5f, 0.5f, {{"up", Spikes(false)}, {"down", Spikes(true)}}, 2,
            "spikes: 0 pointing up (floor), 1 pointing down (ceiling)");
  out.Sprite("Sprites/Surfaces/ice", Ice(), "slippery ice block");
  std::vector<Frame> conveyor;
  for (int f = 0; f < 4; ++f) conveyor.push_back({"right" + std::to_string(f), Conveyor(f, false)});
  // Left frames follow the four right ones, so a left frame is its right twin plus 4.
  for (int f = 0; f < 4; ++f) conveyor.push_back({"left" + std::to_string(f), Conveyor(f, true)});
  out.Sheet("Sprites/Surfaces/conveyor", 16, 16, 0.5f, 0.5f, conveyor, 4,
            "conveyor: 0-3 running right, 4-7 running left");
  out.Sheet("Sprites/Objects/trampoline", 16, 16, 0.5f, 0.5f,
            {{"idle", Trampoline(0)}, {"squeezed", Trampoline(1)}, {"spring", Trampoline(2)}}, 3,
            "trampoline: 0 idle, 1 squeezed, 2 springing");
  // A pivot height of 0.25 in a 32 px cell is 8 px up, the middle of the lower tile, which lets
  // the upper half rise above the tile it is placed on.
  out.Sheet("Sprites/Markers/checkpoint", 16, 32, 0.5f, 0.25f,
            {{"down", Checkpoint(0)}, {"up", Checkpoint(1)}, {"up_wave", Checkpoint(2)}}, 3,
            "checkpoint: 0 flag down (not reached), 1-2 flag up waving; stands on its tile");
  // The same 8 px rule as a fraction of 144; keep the divisor equal to the picture's height.
  out.Sheet("Sprites/Markers/goal_pole", 16, 144, 0.5f, 8.0f / 144.0f, {{"pole", GoalPole()}}, 1,
            "goal pole, nine tiles tall, pivot in the middle of its base tile");
  out.Sheet("Sprites/Markers/goal_flag", 16, 16, 0.5f, 0.5f, {{"wave0", GoalFlag(0)}, {"wave1", GoalFlag(1)}}, 2,
            "goal flag cloth, flies in the tile right of the pole, one tile below its top: 2 wave frames");
  // One tenth of 80 is 8 px both ways, the middle of the bottom-left tile.
  out.Sheet("Sprites/Markers/castle", 80, 80, 0.1f, 0.1f, {{"castle", Castle()}}, 1,
            "castle, 5x5 tiles, pivot in the bottom-left tile; the gate is the bottom middle tile");
  out.Sheet("Sprites/Markers/gate", 16, 32, 0.5f, 0.25f, {{"closed", Gate(0)}, {"open", Gate(1)}}, 2,
            "castle gate door: 0 closed, 1 open");

  out.Sprite("Sprites/Editor/start", Badge(Hex("#30b050"), {"####", "#..#", "#...", "####", "...#", "#..#", "####"}),
             "editor icon: player start");
  out.Sprite("Sprites/Editor/passage_enter",
             Badge(Hex("#2a7ad0"), {"..##..", "..##..", "..##..", "######", ".####.", "..##.."}),
             "editor icon: passage entry (down into the bonus area)");
  out.Sprite("Sprites/Editor/passage_exit",
             Badge(Hex("#d07a2a"), {"..##..", ".####.", "######", "..##..", "..##..", "..##.."}),
             "editor icon: passage exit (back out of the bonus area)");
  out.Sprite("Sprites/Editor/bonus_arrival",
             Badge(Hex("#8a3ad0"), {"#....#", ".#..#.", "..##..", "######", "......", "######"}),
             "editor icon: where the player arrives in the bonus area (map object)");
  out.Sprite("Sprites/Editor/bonus_return",
             Badge(Hex("#3aa08a"), {"######", "......", "######", "..##..", ".#..#.", "#....#"}),
             "editor icon: where the bonus area brings the player back (map object)");
  // The one badge drawn at 32 px; its 10 by 8 glyph is centred at 11, 12.
  out.Sprite("Sprites/Editor/boss_spawn",
             Badge(Hex("#c02a3a"), {"..######..", ".########.", "##..##..##", "##..##..##", "##########",
                                    ".###..###.", "..#.##.#..", "..######.."}, 32),
             "editor icon: boss placeholder");
  out.Sprite("Sprites/Editor/empty", Badge(Hex("#606070"), {"#....#", ".#..#.", "..##..", "..##..", ".#..#.", "#....#"}),
             "editor icon: empty filler entry");
}

}  // namespace artgen
