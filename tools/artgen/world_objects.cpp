// The objects every world has, drawn in each world's materials (object_look.cpp): water and
// lava, spikes, ice, conveyors, the trampoline and the level markers. One drawing per object,
// so a spike reads as a spike and a checkpoint as a checkpoint whichever world it stands in.
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/draw.h"
#include "tools/artgen/object_look.h"
#include "tools/artgen/sections.h"
#include "tools/artgen/world.h"

namespace artgen {

namespace {

// Draws one cell of liquid. With `surface` set, the pixels above a moving wave line are left
// undrawn; without it the whole cell is filled, so body cells can be stacked below a surface cell.
// The wave advances 4 px a frame and its period is 16 px, so it repeats after four frames and
// meets its neighbour at the tile edge.
Image Liquid(const Shades& s, std::uint8_t a, bool lava, int frame, bool surface) {
  const Rgba light = s.light, mid = s.mid, dark = s.dark;
  Image img(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Waves travel one quarter tile per frame; the phase is periodic in 16 pixels.
      const float phase = (x + frame * 4) * 6.2831853f / 16.0f;
      // The wave line lies between rows 1 and 4. A body cell uses -1, which no row is above, so
      // nothing is skipped.
      const int crest = surface ? static_cast<int>(std::lround(2.0f + 1.5f * std::sin(phase))) : -1;
      if (y < crest) continue;
      // The first matching case wins: the crest, the softened row under it, broken drifting
      // streaks, then the darkening towards the bottom. That last blend starts at row 12 with 1/5
      // dark and reaches 4/5 in row 15.
      Rgba c = mid;
      if (surface && y == crest) c = light;
      else if (surface && y == crest + 1) c = Mix(light, mid, 0.5f);
      else if ((y + (x + frame * 2) / 4) % 8 == 0 && (x + y + frame) % 5 < 2) c = Mix(mid, light, 0.35f);
      else if (y > 11) c = Mix(mid, dark, (y - 11) / 5.0f);
      // Sparks replace whatever colour was chosen above. Adding frame * 3 to the hashed row makes
      // the same spark appear three rows higher in the next frame, and & 15 keeps the row inside
      // the tile.
      if (lava && Hash(x, (y + frame * 3) & 15, 77) % 23 == 0) c = light;
      // One alpha goes on every drawn pixel, so crest and depth are equally translucent.
      img.Set(x, y, WithAlpha(c, a));
    }
  return img;
}

// Draws two 8 px wide spikes on a two-row base bar, always pointing up, and mirrors the finished
// picture for the ceiling version.
Image Spikes(const ObjectLook& o, bool down) {
  Image img(16, 16);
  const Rgba light = o.spikes.light, mid = o.spikes.mid, dark = o.spikes.dark;
  const int tip = 2, base = 13;
  for (int s = 0; s < 2; ++s) {
    const float c = s * 8 + 4.0f;
    for (int y = tip; y <= base; ++y) {
      // The half width grows linearly from 0.5 at the tip to 3.5 at the base. Pixel centres lie at
      // half steps from the axis, so row 2 gets two pixels and row 13 gets all eight.
      const float hw = 0.5f + (y - tip) * 3.0f / (base - tip);
      for (int x = s * 8; x < s * 8 + 8; ++x) {
        const float d = x + 0.5f - c;
        if (std::fabs(d) > hw) continue;
        // The light comes from the left: the column just left of the axis is lit, those further
        // left are mid and the right half is dark.
        img.Set(x, y, d < -1.0f ? mid : d < 0 ? light : dark);
      }
    }
  }
  // The outline has to come before the base bar, which then overwrites rows 14 and 15 across the
  // full width. Spike tiles side by side therefore share one unbroken bar.
  Outline(img, o.outline);
  FillRect(img, 0, 14, 16, 2, dark);
  FillRect(img, 0, 14, 16, 1, mid);
  for (int x = 0; x < 16; ++x) img.Set(x, 15, o.outline);
  // Flipping moves the base bar to rows 0 and 1, against the ceiling, and leaves the lit side on
  // the left.
  return down ? img.FlippedY() : img;
}

Image Ice(const ObjectLook& o) {
  Image img(16, 16);
  const Rgba light = o.ice.light, mid = o.ice.mid, dark = o.ice.dark, deep = o.iceEdge;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Later tests override earlier ones: the bands at top and bottom come first, then the
      // diagonal glints, then the dark diagonals, which win where the two cross.
      Rgba c = mid;
      if (y < 3) c = light;
      else if (y > 12) c = dark;
      if ((x + y) % 9 == 0 && y > 3 && y < 12) c = light;  // glints
      // Adding 16 keeps the value positive, as x - y can be as low as -15 and % would then give a
      // negative remainder.
      if ((x - y + 16) % 13 == 0 && y > 5) c = dark;
      img.Set(x, y, c);
    }
  // The frame is drawn over the filled pixels, so the block keeps its 16x16 size and patterns
  // cannot break through the edge.
  for (int x = 0; x < 16; ++x) {
    img.Set(x, 0, deep);
    img.Set(x, 15, deep);
  }
  for (int y = 0; y < 16; ++y) {
    img.Set(0, y, deep);
    img.Set(15, y, deep);
  }
  // These two pixels lie just inside the frame, in the light band.
  img.Set(3, 1, o.iceGlint);
  img.Set(4, 1, o.iceGlint);
  return img;
}

Image Conveyor(const ObjectLook& o, int frame, bool left) {
  Image img(16, 16);
  FillRect(img, 0, 0, 16, 16, o.belt);
  FillRect(img, 0, 0, 16, 2, o.beltLight);
  FillRect(img, 0, 14, 16, 2, o.rollerDark);
  // Treads move 4 px a frame.
  const int shift = (left ? -frame : frame) * 4;
  // Treads sit 8 px apart. The extra + 8 and second % bring a negative remainder back into 0..7:
  // with shift 4, x = 0 gives -4, then 4, so no tread there, while x = 4 gives 0 and gets one.
  for (int x = 0; x < 16; ++x)
    if (((x - shift) % 8 + 8) % 8 == 0) {
      img.Set(x, 0, o.belt);
      img.Set(x, 1, o.belt);
    }
  // Rollers.
  for (int rx : {4, 12}) {
    FillEllipse(img, rx, 8, 3, 3, o.roller);
    FillEllipse(img, rx, 8, 1.2f, 1.2f, o.rollerDark);
  }
  // A chevron between the rollers shows the direction.
  for (int i = 0; i < 3; ++i) {
    const int x = left ? 7 + i : 9 - i;
    img.Set(x, 6 + i, o.beltArrow);
    img.Set(x, 10 - i, o.beltArrow);
  }
  // Just the top and bottom rows are outlined. Lines at the sides would cut a row of conveyor
  // tiles into separate boxes.
  for (int x = 0; x < 16; ++x) {
    img.Set(x, 0, o.outline);
    img.Set(x, 15, o.outline);
  }
  return img;
}

Image Trampoline(const ObjectLook& o, int frame) {
  // 0 idle, 1 squeezed by a landing, 2 springing up.
  Image img(16, 16);
  // The pad's top row sets the pose while the foot stays at row 13. The coils fill the rows
  // between: four when idle (9 to 12), one when squeezed (12) and seven when springing (6 to 12).
  const int top = frame == 1 ? 9 : frame == 2 ? 3 : 6;
  FillRect(img, 2, 13, 12, 3, o.springDark);
  FillRect(img, 2, 13, 12, 1, o.springLight);
  for (int y = top + 3; y < 13; ++y)
    for (int x : {4, 10}) {
      // The coil steps sideways every two rows, counted from the pad, so the zigzag moves along
      // with it.
      const bool zig = ((y - top) / 2) % 2;
      FillRect(img, x + (zig ? 1 : 0), y, 2, 1, zig ? o.springLight : o.springDark);
    }
  FillRect(img, 1, top, 14, 3, o.pad.mid);
  FillRect(img, 1, top, 14, 1, o.pad.light);
  FillRect(img, 1, top + 2, 14, 1, o.pad.dark);
  Outline(img, o.outline);
  return img;
}

Image Checkpoint(const ObjectLook& o, int frame) {
  // 16x32: pole with a flag that is lowered (not reached) or raised (reached).
  Image img(16, 32);
  // The pole is two columns wide, and the second fill darkens the right one for a round look.
  FillRect(img, 3, 3, 2, 27, o.checkpointPole);
  FillRect(img, 4, 3, 1, 27, o.checkpointPoleDark);
  FillEllipse(img, 4, 2.5f, 2, 2, ink::GoldLight());
  FillRect(img, 1, 29, 7, 2, o.checkpointFoot);
  const bool up = frame > 0;
  // The raised flag starts at row 4, near the top of the pole, and the lowered one at row 20. They
  // use the same shape and differ in height and colours.
  const int fy = up ? 4 : 20;
  const Shades& cloth = up ? o.flagUp : o.flagDown;
  const int wave = frame == 2 ? 1 : 0;
  for (int x = 0; x < 9; ++x) {
    // Groups of three columns alternate between 0 and 1 px down. Frame 2 adds one to the group
    // number, which swaps high and low groups and makes the cloth wave.
    const int off = ((x / 3 + wave) % 2);
    // The cloth tapers from 7 px at the pole to 3 px at the tip. Half of the lost height is added
    // to the top, so column 8 starts two rows lower and the taper stays centred.
    const int h = 7 - x / 2;
    FillRect(img, 5 + x, fy + off + (7 - h) / 2, 1, h, x > 6 ? cloth.dark : cloth.mid);
  }
  if (up) {
    img.Set(8, fy + 3, cloth.light);
    img.Set(9, fy + 2, cloth.light);
    img.Set(7, fy + 2, cloth.light);
  }
  Outline(img, o.outline);
  return img;
}

Image GoalPole(const ObjectLook& o) {
  // Nine tiles tall; the pivot is the middle of the lowest tile.
  Image img(16, 144);
  FillRect(img, 7, 8, 2, 128, o.goalPole);
  FillRect(img, 8, 8, 1, 128, o.goalPoleDark);
  ShadedEllipse(img, 8, 5, 3.6f, 3.6f, ink::GoldShine(), ink::GoldLight(), ink::GoldDark());
  // The plinth is drawn after the pole and covers its last two rows, 134 and 135, so no gap can
  // show between them.
  FillRect(img, 2, 134, 12, 10, o.plinth.mid);
  FillRect(img, 2, 134, 12, 2, o.plinth.light);
  FillRect(img, 2, 142, 12, 2, o.plinth.dark);
  Outline(img, o.outline);
  return img;
}

Image GoalFlag(const ObjectLook& o, int frame) {
  // A banner flying to the right of the pole, which stands just left of this cell.
  Image img(16, 16);
  for (int x = 0; x < 13; ++x) {
    // The sway is scaled by x / 12, so column 0 stays fixed at the pole and the free end moves
    // most. In frame 0 column 12 gets about 0.63, which rounds to one row down; in frame 1 it gets
    // about 0.33 and stays level.
    const int off = static_cast<int>(std::lround(0.8f * std::sin((x + frame * 3) * 0.6f) * x / 12.0f));
    for (int y = 0; y < 9; ++y) {
      Rgba c = o.goalFlag.mid;
      if (y == 0) c = o.goalFlag.light;
      else if (y == 8 || x == 12) c = o.goalFlag.dark;
      img.Set(x, 3 + y + off, c);
    }
  }
  static const std::vector<std::string> emblem = {".#.", "###", ".#."};
  // This is the cloth's formula at its middle column, 6, where x / 12 is 0.5. Change both
  // together, or the emblem will slide on the cloth.
  const int off = static_cast<int>(std::lround(0.8f * std::sin((6 + frame * 3) * 0.6f) * 0.5f));
  StampAscii(img, emblem, {{'#', o.goalEmblem}}, 5, 6 + off);
  Outline(img, o.outline);
  return img;
}

Image Castle(const ObjectLook& o) {
  // 80x80: a small keep with two towers and a gate at the bottom middle tile.
  Image img(80, 80);
  const Rgba light = o.stoneLight, mid = o.stoneMid, dark = o.stoneDark, deep = o.stoneDeep;
  const Rgba snow = ink::White();
  // Paints a block of masonry with bricks 10 px wide and 5 px high, each lit along its top row.
  // Odd rows are shifted by half a brick, so the upright joints fall at offset 9 in one row and at
  // offset 4 in the next. The battlements stand on top, in the four rows above y0.
  auto wall = [&](int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const int row = (y - y0) / 5, yy = (y - y0) % 5;
        const int xx = (x - x0 + (row % 2) * 5) % 10;
        Rgba c = mid;
        if (yy == 4 || xx == 9) c = dark;
        else if (yy == 0) c = light;
        img.Set(x, y, c);
      }
    for (int x = x0; x < x0 + w; x += 6) {
      FillRect(img, x, y0 - 4, 4, 4, mid);  // battlements
      if (o.snowOnRoofs) FillRect(img, x, y0 - 4, 4, 1, snow);
    }
  };
  // The towers are 56 px apart. The middle wall overlaps each by 4 px and is painted last, so no
  // gap shows where they meet; all three reach the bottom row.
  wall(2, 14, 20, 66);
  wall(58, 14, 20, 66);
  wall(18, 30, 44, 50);
  // Tower roofs.
  FillPolygon(img, {{0, 12}, {12, -2}, {24, 12}}, o.roof);
  FillPolygon(img, {{56, 12}, {68, -2}, {80, 12}}, o.roof);
  Line(img, 12, 0, 3, 11, o.roofLight);
  Line(img, 68, 0, 59, 11, o.roofLight);
  if (o.snowOnRoofs) {
    // Snow settles on the upper half of each roof and drips a little down its slopes.
    FillPolygon(img, {{5.5f, 4.5f}, {12, -2}, {18.5f, 4.5f}}, snow);
    // The lower corners stand about one pixel outside the roof, whose edges are near 62.4 and 73.6
    // at that height, so the snow seems to hang over.
    FillPolygon(img, {{61.5f, 4.5f}, {68, -2}, {74.5f, 4.5f}}, snow);
    // The drip length is 1 + dx % 3, which gives 2, 2, 3 and 3 px. The same offsets plus 56 repeat
    // the pattern on the right tower.
    for (int dx : {7, 10, 14, 17}) {
      FillRect(img, dx, 5, 1, 1 + (dx % 3), snow);
      FillRect(img, dx + 56, 5, 1, 1 + (dx % 3), snow);
    }
  }
  // Windows.
  for (int wx : {9, 65}) {
    FillRect(img, wx, 24, 6, 9, deep);
    FillEllipse(img, wx + 3, 24, 3, 2.5f, deep);
    FillRect(img, wx + 1, 27, 2, 3, o.windowLight);
  }
  FillRect(img, 30, 40, 5, 7, deep);
  FillRect(img, 45, 40, 5, 7, deep);
  // Gate: dark arch in the bottom middle tile, framed by light stone.
  FillRect(img, 31, 60, 18, 20, light);
  FillEllipse(img, 40, 60, 9, 7, light);
  // The dark opening is inset 2 px from the light stone painted before it, and what remains
  // visible of that stone is the frame.
  FillRect(img, 33, 62, 14, 18, o.doorwayDark);
  FillEllipse(img, 40, 62, 7, 5.5f, o.doorwayDark);
  for (int x = 35; x < 47; x += 3) FillRect(img, x, 58, 1, 22, o.portcullis);  // raised portcullis bars
  // Pennant.
  Line(img, 40, 16, 40, 26, deep);
  FillPolygon(img, {{41, 16}, {48, 19}, {41, 22}}, o.pennant);
  Outline(img, o.outline);
  return img;
}

// Stone arch and dark doorway are drawn for both frames; the closed frame then covers the doorway
// with a door of exactly the same shape. The open frame is simply what is left without it.
Image Gate(const ObjectLook& o, int frame) {
  // The door alone, closed (0) or open (1), for a gate set into any wall.
  Image img(16, 32);
  FillRect(img, 1, 6, 14, 26, o.stoneLight);
  FillEllipse(img, 8, 7, 7, 6, o.stoneLight);
  FillRect(img, 3, 8, 10, 24, o.doorwayDark);
  FillEllipse(img, 8, 8, 5, 4, o.doorwayDark);
  if (frame == 0) {
    FillRect(img, 3, 8, 10, 24, o.door);
    FillEllipse(img, 8, 8, 5, 4, o.door);
    for (int x = 4; x < 13; x += 3) FillRect(img, x, 5, 1, 27, o.doorDark);
    // The knob lies on the plank line at x = 10, so it must be drawn after the lines.
    img.Set(10, 20, ink::GoldLight());
  }
  Outline(img, o.outline);
  return img;
}

}  // namespace

// Draws all objects of one world and hands them to `out` under that world's folder. The position
// of a frame in its list is its index in the sheet, and the description texts name those indices,
// so new frames belong at the end and the texts must follow any change.
void WriteWorldObjects(Output& out, int world) {
  const ObjectLook& o = Objects(world);
  const std::string dir = "Sprites/World" + std::to_string(world) + "/";
  std::vector<Frame> water, lava;
  for (int f = 0; f < 4; ++f) water.push_back({"surface" + std::to_string(f), Liquid(o.water, o.waterAlpha, false, f, true)});
  // The body is a single still frame after the four surface frames, which makes it index 4.
  water.push_back({"body", Liquid(o.water, o.waterAlpha, false, 0, false)});
  for (int f = 0; f < 4; ++f) lava.push_back({"surface" + std::to_string(f), Liquid(o.lava, 255, true, f, true)});
  lava.push_back({"body", Liquid(o.lava, 255, true, 0, false)});
  out.Sheet(dir + "water", 16, 16, 0.5f, 0.5f, water, 5, "water: 0-3 surface waves, 4 body; translucent");
  out.Sheet(dir + "lava", 16, 16, 0.5f, 0.5f, lava, 5, "lava: 0-3 surface, 4 body");
  out.Sheet(dir + "spikes", 16, 16, 0.5f, 0.5f, {{"up", Spikes(o, false)}, {"down", Spikes(o, true)}}, 2,
            "spikes: 0 pointing up (floor), 1 pointing down (ceiling)");
  out.Sprite(dir + "ice", Ice(o), "slippery ice block");
  std::vector<Frame> conveyor;
  for (int f = 0; f < 4; ++f) conveyor.push_back({"right" + std::to_string(f), Conveyor(o, f, false)});
  for (int f = 0; f < 4; ++f) conveyor.push_back({"left" + std::to_string(f), Conveyor(o, f, true)});
  out.Sheet(dir + "conveyor", 16, 16, 0.5f, 0.5f, conveyor, 4, "conveyor: 0-3 running right, 4-7 running left");
  out.Sheet(dir + "trampoline", 16, 16, 0.5f, 0.5f,
            {{"idle", Trampoline(o, 0)}, {"squeezed", Trampoline(o, 1)}, {"spring", Trampoline(o, 2)}}, 3,
            "trampoline: 0 idle, 1 squeezed, 2 springing");
  // A pivot of 0.25 on a 32 px cell is 8 px from the bottom, the middle of the lower tile.
  out.Sheet(dir + "checkpoint", 16, 32, 0.5f, 0.25f,
            {{"down", Checkpoint(o, 0)}, {"up", Checkpoint(o, 1)}, {"up_wave", Checkpoint(o, 2)}}, 3,
            "checkpoint: 0 flag down (not reached), 1-2 flag up waving; stands on its tile");
  out.Sheet(dir + "goal_pole", 16, 144, 0.5f, 8.0f / 144.0f, {{"pole", GoalPole(o)}}, 1,
            "goal pole, nine tiles tall, pivot in the middle of its base tile");
  out.Sheet(dir + "goal_flag", 16, 16, 0.5f, 0.5f, {{"wave0", GoalFlag(o, 0)}, {"wave1", GoalFlag(o, 1)}}, 2,
            "goal flag cloth, flies in the tile right of the pole, one tile below its top: 2 wave frames");
  // 0.1 of 80 px is 8 px, the middle of the bottom-left tile in both directions.
  out.Sheet(dir + "castle", 80, 80, 0.1f, 0.1f, {{"castle", Castle(o)}}, 1,
            "castle, 5x5 tiles, pivot in the bottom-left tile; the gate is the bottom middle tile");
  out.Sheet(dir + "gate", 16, 32, 0.5f, 0.25f, {{"closed", Gate(o, 0)}, {"open", Gate(o, 1)}}, 2,
            "castle gate door: 0 closed, 1 open");
}

}  // namespace artgen
