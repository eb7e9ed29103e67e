// Enemies: the walker, the snail and its shell, the flyer, the hopper, the thrower with its
// projectile, each in the colours of its world, and the five bosses. All face left, the way they
// first walk in, except the hopper, which faces the way it jumps (its jump mirrors it).
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/draw.h"
#include "tools/artgen/sections.h"
#include "tools/artgen/world.h"

namespace artgen {

namespace {

// Serves for outlines, pupils, brows and mouths. Boss also compares pixels with it to tell drawn
// lines from body colour.
const Rgba kInk = Hex("#20141e");

// One enemy's colours in one world: the body ramp and two accents.
struct Pal {
  // What a1 and a2 colour depends on the drawing function: belly and feet for the walker, wings
  // and ears for the flyer, face and nut for the thrower.
  Rgba light, mid, dark, a1, a2;
};
// The arguments follow the field order of Pal, because the result is filled by position;
// reordering the fields would swap colours without a compile error.
Pal P(const char* l, const char* m, const char* d, const char* a1, const char* a2) {
  return {Hex(l), Hex(m), Hex(d), Hex(a1), Hex(a2)};
}

// Per world (1 grassland, 2 snow, 3 desert, 4 castle).
const Pal& WalkerPal(int w) {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid. w must be 1 to 4 and is not checked; world 3 reads p[2]. The other palette functions
  // work the same way.
  static const Pal p[4] = {P("#d68ae0", "#9c4cb4", "#64287c", "#f4d8c0", "#4a2a22"),
                           P("#c8e4f8", "#7aa4d0", "#44648e", "#ffffff", "#2c3a5a"),
                           P("#f0b878", "#c47a3a", "#844a1e", "#fae8c8", "#4a2a14"),
                           P("#9a9aa8", "#5e5e70", "#34343e", "#e05a4a", "#1e1e24")};
  return p[w - 1];
}
// Shell ramp in light/mid/dark, body in a1 (mid) and a2 (dark); the body's light is mixed.
const Pal& SnailPal(int w) {
  static const Pal p[4] = {P("#ffe07a", "#f0a030", "#b05c1c", "#84c864", "#4c8c44"),
                           P("#ffffff", "#a8d4f0", "#5a8cc0", "#c0a8e0", "#7a5aa4"),
                           P("#a0f0e0", "#3cb4a4", "#1e6a64", "#e0c080", "#a07a40"),
                           P("#ff8a7a", "#c0302c", "#741a1e", "#a0a0a8", "#5a5a64")};
  return p[w - 1];
}
const Pal& FlyerPal(int w) {
  static const Pal p[4] = {P("#8a9cf0", "#4a54b4", "#2a2c74", "#6a4aa4", "#ff8ab4"),
                           P("#f0f4ff", "#b0c0dc", "#6a7a9c", "#d8e4f4", "#7ab0e8"),
                           P("#f0d8a0", "#c09a5a", "#7a5a2e", "#e0a050", "#ff6a3a"),
                           P("#7a6a8a", "#3e3048", "#1e1626", "#5a2a3a", "#ff3a3a")};
  return p[w - 1];
}
const Pal& HopperPal(int w) {
  static const Pal p[4] = {P("#a8f070", "#48b44c", "#23773a", "#f0f0b0", "#ffffff"),
                           P("#e8f4ff", "#9ac0e0", "#5a80a8", "#ffffff", "#ffffff"),
                           P("#ffe070", "#e09a30", "#9a5a1a", "#fff4c0", "#ffffff"),
                           P("#b8a0d0", "#7050a0", "#40286a", "#e8d8f0", "#ffd040")};
  return p[w - 1];
}
// Fur ramp, face in a1, nut shell in a2.
const Pal& ThrowerPal(int w) {
  static const Pal p[4] = {P("#d08a54", "#a0603a", "#6e3a22", "#f4c898", "#e0a050"),
                           P("#ffffff", "#c8d4e4", "#8294b0", "#f8e8f0", "#e8f4ff"),
                           P("#f0c880", "#c08a48", "#7a5224", "#fae4c0", "#b0a090"),
                           P("#8a7a7a", "#5a4a4a", "#2e2424", "#d8b0a0", "#ff7a2a")};
  return p[w - 1];
}

void Eye(Image& img, int x, int y, bool angryLeft, bool angryRight, int h = 3) {
  // White of the eye with the pupil looking left, and an angry brow above.
  FillRect(img, x, y, 2, h, ink::White());
  // The pupil fills the left column from the second row down, so an eye of height 2 has a single
  // pupil pixel.
  FillRect(img, x, y + 1, 1, h - 1, kInk);
  // The flags name the side on which the brow is low, not which eye it is. A frown needs the low
  // ends towards the nose, so the left eye passes angryRight and the right eye angryLeft. The brow
  // reaches one pixel past the eye on its low side and two rows above it.
  if (angryLeft) {
    img.Set(x - 1, y - 1, kInk);
    img.Set(x, y - 1, kInk);
    img.Set(x + 1, y - 2, kInk);
  }
  if (angryRight) {
    img.Set(x, y - 2, kInk);
    img.Set(x + 1, y - 1, kInk);
    img.Set(x + 2, y - 1, kInk);
  }
}

// A 3x3 cross with its top left corner at (x, y), used on the flattened and knocked-out frames.
void XEye(Image& img, int x, int y) {
  img.Set(x, y, kInk);
  img.Set(x + 2, y, kInk);
  img.Set(x + 1, y + 1, kInk);
  img.Set(x, y + 2, kInk);
  img.Set(x + 2, y + 2, kInk);
}

// Frames 0 and 1 are the walk and 2 is the squashed body. Parts are painted back to front, so feet
// come before the body and the face after it, and Outline runs last, on the finished shape.
Image Walker(const Pal& pal, int frame) {
  const Rgba light = pal.light, mid = pal.mid, dark = pal.dark;
  const Rgba belly = pal.a1, foot = pal.a2;
  Image img(16, 16);
  if (frame == 2) {  // squashed flat
    ShadedEllipse(img, 8, 12.5f, 7, 2.6f, light, mid, dark);
    FillEllipse(img, 8, 14, 4, 1, belly);
    XEye(img, 4, 11);
    XEye(img, 9, 11);
    Outline(img, kInk);
    return img;
  }
  // On frame 1 the feet move one pixel towards each other, from 4.5 and 11.5 to 5.5 and 10.5,
  // while the body sinks half a pixel. The horns and face stay where they are.
  const int lf = frame == 0 ? 0 : 1;
  FillEllipse(img, 4.5f + lf, 13.6f, 2.2f, 1.4f, foot);
  FillEllipse(img, 11.5f - lf, 13.6f, 2.2f, 1.4f, foot);
  ShadedEllipse(img, 8, 8.0f + (frame == 1 ? 0.5f : 0.0f), 6.2f, 5.4f, light, mid, dark);
  FillEllipse(img, 8, 11, 3.6f, 1.9f, belly);
  // Two little leaf-horns on top.
  img.Set(6, 2, mid);
  img.Set(5, 1, light);
  img.Set(10, 2, mid);
  img.Set(11, 1, dark);
  Eye(img, 4, 6, false, true);
  Eye(img, 9, 6, true, false);
  img.Set(7, 10, kInk);
  img.Set(8, 10, kInk);
  img.Set(7, 11, ink::White());
  Outline(img, kInk);
  return img;
}

// The radius grows evenly with the angle, from the centre out to r. The angle runs to 10 * 1.15 =
// 11.5 radians, a little under two turns, and turn rotates the whole figure. At the widest radius
// used, 4.6, a step moves about 0.42 pixels, so the curve has no gaps; a much larger r would need
// a smaller step.
void Spiral(Image& img, float cx, float cy, float r, float turn, Rgba c) {
  for (float t = 0; t < 10.0f; t += 0.08f) {
    const float rr = r * t / 10.0f;
    const float a = t * 1.15f + turn;
    img.Set(static_cast<int>(std::floor(cx + rr * std::cos(a))), static_cast<int>(std::floor(cy + rr * std::sin(a))), c);
  }
}

// Frames 0-1 crawl, 2 is the still shell, 3-5 spin and 6 wakes up. The numbers match the order of
// the sheet in WriteEnemies, so both have to change together.
Image Snail(const Pal& pal, int frame) {
  const Rgba sl = pal.light, sm = pal.mid, sd = pal.dark;
  const Rgba bm = pal.a1, bd = pal.a2, bl = Mix(pal.a1, ink::White(), 0.4f);
  Image img(16, 16);
  if (frame <= 1) {
    // Body along the ground with the head at the front (left), eyes on stalks.
    const int stretch = frame;
    FillRect(img, 1, 11, 14, 3, bm);
    FillRect(img, 1, 13, 14, 1, bd);
    FillRect(img, 2, 11, 12 + stretch, 1, bl);
    // On frame 1 the head moves forward by half a pixel, but the stalks, eyes and mouth by a whole
    // one, since they are drawn on whole pixels.
    FillEllipse(img, 3.0f - stretch * 0.5f, 10, 2.4f, 2.8f, bm);
    Line(img, 2 - stretch, 8, 1 - stretch, 4, bd);
    Line(img, 4 - stretch, 8, 4 - stretch, 4, bd);
    FillRect(img, 0 - stretch, 3, 2, 2, ink::White());
    FillRect(img, 3 - stretch, 3, 2, 2, ink::White());
    img.Set(0 - stretch, 4, kInk);
    img.Set(3 - stretch, 4, kInk);
    img.Set(2 - stretch, 10, kInk);
    // The shell goes on after the body so that it hides the body's upper edge, and the spiral goes
    // on after the shell.
    ShadedEllipse(img, 9.5f, 7.5f, 5.0f, 4.8f, sl, sm, sd);
    Spiral(img, 9.5f, 7.5f, 4.2f, 0.0f, sd);
    Outline(img, kInk);
    return img;
  }
  // Handled before the shell code because that code treats every frame from 3 up as spinning.
  if (frame == 6) {  // waking up: eyes peek out of the shell
    ShadedEllipse(img, 8, 9, 6, 5.4f, sl, sm, sd);
    Spiral(img, 8, 9, 4.6f, 0.0f, sd);
    FillRect(img, 2, 12, 12, 2, Hex("#6a3a1a"));
    FillRect(img, 3, 10, 2, 2, ink::White());
    FillRect(img, 6, 10, 2, 2, ink::White());
    img.Set(3, 11, kInk);
    img.Set(6, 11, kInk);
    Outline(img, kInk);
    return img;
  }
  // Shell, still (2) or spinning (3..5): the spiral turns a third of a circle a frame.
  const float turn = frame == 2 ? 0.0f : (frame - 3) * 2.094f;
  ShadedEllipse(img, 8, 9, 6, 5.4f, sl, sm, sd);
  Spiral(img, 8, 9, 4.6f, turn, sd);
  FillRect(img, 2, 12, 12, 2, Hex("#6a3a1a"));
  FillRect(img, 3, 12, 10, 1, Hex("#8a5428"));
  if (frame >= 3) {  // speed streaks behind
    // Each streak is one pixel, and the three columns rotate among the rows at y 6, 9 and 12: x is
    // 15, 14, 13 on the first spin frame, then 14, 13, 15, then 13, 15, 14.
    const int s = frame - 3;
    for (int i = 0; i < 3; ++i) img.Set(15 - ((i + s) % 3), 6 + i * 3, Hex("#ffffffc0"));
  }
  Outline(img, kInk);
  return img;
}

Image Flyer(const Pal& pal, int frame) {
  const Rgba light = pal.light, mid = pal.mid, dark = pal.dark;
  const Rgba wing = pal.a1, wingDark = Mix(pal.a1, kInk, 0.4f), ear = pal.a2;
  Image img(16, 16);
  // Wings: up, level, down.
  const float tip[3] = {-4.5f, 0.0f, 4.0f};
  // The wing tip's height relative to row 7, where y grows downwards: the tip sits at y 2.5, 7 or
  // 11. The modulo keeps a larger frame number inside the table.
  const float t = tip[frame % 3];
  for (int side = 0; side < 2; ++side) {
    // Mirrors the wing about x = 8, so one set of points serves both sides. The rear points take
    // only 0.5 and 0.3 of the tip's movement, which bends the wing instead of swinging it stiffly.
    const float sx = side ? 1.0f : -1.0f;
    FillPolygon(img,
                {{8 + sx * 3, 7}, {8 + sx * 7.5f, 7 + t}, {8 + sx * 6.5f, 9.5f + t * 0.5f}, {8 + sx * 4.5f, 8.5f + t * 0.3f},
                 {8 + sx * 3, 10}},
                wing);
    Line(img, static_cast<int>(8 + sx * 3), 8, static_cast<int>(8 + sx * 7), static_cast<int>(7 + t), wingDark);
  }
  // Drawn after the wings to cover their roots, which start 3 pixels from the centre, inside the
  // body's 4.2 radius.
  ShadedEllipse(img, 8, 8.5f, 4.2f, 4.0f, light, mid, dark);
  FillPolygon(img, {{4.5f, 6}, {5.0f, 2.0f}, {7.0f, 5}}, mid);
  FillPolygon(img, {{9.0f, 5}, {11.0f, 2.0f}, {11.5f, 6}}, mid);
  img.Set(5, 4, ear);
  img.Set(10, 4, ear);
  Eye(img, 5, 7, false, false, 2);
  Eye(img, 9, 7, false, false, 2);
  img.Set(7, 11, ink::White());
  img.Set(9, 11, ink::White());
  Outline(img, kInk);
  return img;
}

// Frames are 0 sitting, 1 crouching, 2 in the air and 3 squashed. Coordinates here are for a
// hopper looking left; the sheets get the mirrored picture from Hopper.
Image HopperLeft(const Pal& pal, int frame) {
  const Rgba light = pal.light, mid = pal.mid, dark = pal.dark, belly = pal.a1;
  Image img(16, 16);
  if (frame == 3) {  // squashed flat, eyes crossed out
    FillEllipse(img, 3, 14, 2.5f, 1.2f, dark);
    FillEllipse(img, 13, 14, 2.5f, 1.2f, dark);
    ShadedEllipse(img, 8, 12.5f, 6.6f, 2.4f, light, mid, dark);
    XEye(img, 4, 10);
    XEye(img, 9, 10);
    Outline(img, kInk);
    return img;
  }
  if (frame == 2) {  // in the air, legs stretched
    FillPolygon(img, {{3, 10}, {1, 15}, {3.5f, 15}, {5.5f, 11}}, dark);
    FillPolygon(img, {{12.5f, 10}, {15, 15}, {12.5f, 15}, {10.5f, 11}}, dark);
    ShadedEllipse(img, 8, 8, 5.2f, 4.4f, light, mid, dark);
    FillEllipse(img, 8, 10, 3, 1.8f, belly);
    ShadedEllipse(img, 5, 4, 2.2f, 2.2f, light, mid, dark);
    ShadedEllipse(img, 11, 4, 2.2f, 2.2f, light, mid, dark);
    FillRect(img, 4, 3, 2, 2, ink::White());
    FillRect(img, 10, 3, 2, 2, ink::White());
    img.Set(4, 4, kInk);
    img.Set(10, 4, kInk);
    Line(img, 6, 8, 10, 8, kInk);
  } else {
    const bool crouch = frame == 1;
    // Crouching makes the body lower and wider but keeps it on the ground: its bottom edge is at
    // 14.2 when sitting and at 14.7 when crouching.
    const float cy = crouch ? 11.5f : 10.0f, ry = crouch ? 3.2f : 4.2f, rx = crouch ? 6.6f : 5.8f;
    FillEllipse(img, 3, 13, 2.5f, 1.6f, dark);
    FillEllipse(img, 13, 13, 2.5f, 1.6f, dark);
    ShadedEllipse(img, 8, cy, rx, ry, light, mid, dark);
    FillEllipse(img, 8, cy + ry * 0.45f, rx * 0.55f, ry * 0.4f, belly);
    // The eye bumps follow the top of the body, at y 5.8 sitting and 8.8 crouching. The casts
    // below drop the fraction, so the pupils land on rows 5 and 8, each in the lower row of its
    // white.
    const float ey = cy - ry + (crouch ? 0.5f : 0.0f);
    ShadedEllipse(img, 5, ey, 2.2f, 2.2f, light, mid, dark);
    ShadedEllipse(img, 11, ey, 2.2f, 2.2f, light, mid, dark);
    FillRect(img, 4, static_cast<int>(ey) - 1, 2, 2, ink::White());
    FillRect(img, 10, static_cast<int>(ey) - 1, 2, 2, ink::White());
    img.Set(4, static_cast<int>(ey), kInk);
    img.Set(10, static_cast<int>(ey), kInk);
    Line(img, 5, static_cast<int>(cy) + 1, 11, static_cast<int>(cy) + 1, kInk);
    // One pixel above the left end of the mouth line, this turns the corner up into a smile on the
    // front side only.
    img.Set(4, static_cast<int>(cy), kInk);
  }
  Outline(img, kInk);
  return img;
}

// The hopper faces the way it jumps: its sprite is drawn facing right, so the jump's mirroring
// turns it to the left for a jump to the left.
Image Hopper(const Pal& pal, int frame) {
  // Mirroring comes after the outline is drawn, so the outline is carried over with the rest.
  // Column x goes to 15 - x: the pupils at 4 and 10 end up at 11 and 5.
  const Image left = HopperLeft(pal, frame);
  Image img(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) img.Set(15 - x, y, left.Get(x, y));
  return img;
}

void Nut(Image& img, int x, int y, int rotation, Rgba seed = Hex("#e0a050")) {
  // An acorn-like seed, 6x6, turned a quarter per rotation step.
  static const std::vector<std::string> shape = {"..cc..", ".cCCc.", "nnnnnn", "nNnnnn", ".nNnn.", "..nn.."};
  Image nut = FromAscii(shape, {{'c', Hex("#7a4a2a")}, {'C', Hex("#a86a3a")}, {'n', seed}, {'N', Mix(seed, ink::White(), 0.6f)}});
  // Masking with 3 wraps the count, so 4 steps equal none. Each pass is a clockwise quarter turn:
  // the pixel at (0, 0) goes to (5, 0), and the cap moves from the top to the right.
  for (int r = 0; r < (rotation & 3); ++r) {
    // A second image is needed because turning in place would overwrite pixels not yet read.
    Image rot(6, 6);
    for (int j = 0; j < 6; ++j)
      for (int i = 0; i < 6; ++i) rot.Set(5 - j, i, nut.Get(i, j));
    nut = rot;
  }
  img.Blit(nut, x, y);
}

// Frames are 0 idle, 1 wind-up, 2 throw and 3 knocked flat. Frame 3 returns early, so the arm code
// at the end deals only with the first three.
Image Thrower(const Pal& pal, int frame) {
  const Rgba fur = pal.mid, furDark = pal.dark, furLight = pal.light, face = pal.a1;
  Image img(16, 16);
  if (frame == 3) {  // knocked flat, dizzy
    ShadedEllipse(img, 8, 12.5f, 6.5f, 2.6f, furLight, fur, furDark);
    FillEllipse(img, 5, 12, 2.4f, 1.6f, face);
    XEye(img, 3, 11);
    XEye(img, 7, 11);
    Line(img, 13, 12, 15, 10, furDark);
    Outline(img, kInk);
    return img;
  }
  // Curled tail behind.
  Line(img, 12, 12, 14, 10, furDark);
  Line(img, 14, 10, 14, 7, furDark);
  img.Set(13, 6, furDark);
  ShadedEllipse(img, 8, 11.5f, 4, 3.2f, furLight, fur, furDark);
  FillRect(img, 5, 14, 2, 1, furDark);
  FillRect(img, 9, 14, 2, 1, furDark);
  ShadedEllipse(img, 7, 5.5f, 4.4f, 4, furLight, fur, furDark);
  FillEllipse(img, 6, 6.5f, 2.8f, 2.3f, face);
  FillEllipse(img, 11.5f, 5, 1.3f, 1.5f, face);  // ear
  Eye(img, 4, 5, false, true, 2);
  Eye(img, 7, 5, true, false, 2);
  img.Set(5, 8, kInk);
  img.Set(6, 8, kInk);
  // Throwing arm: down holding, wound back over the head, thrown forward.
  if (frame == 0) {
    Line(img, 5, 11, 3, 12, fur);
    // The nut is 6x6, so here it covers columns 0 to 5 and rows 10 to 15, over the hand. It is
    // drawn after the arm so that it appears held.
    Nut(img, 0, 10, 0, pal.a2);
  } else if (frame == 1) {
    Line(img, 9, 9, 11, 3, fur);
    Nut(img, 9, 0, 0, pal.a2);
  } else {
    // The nut has left the hand, so only the arm and the hand's pixel are drawn. Projectile draws
    // the flying nut from the same a2 colour, which keeps the two alike.
    Line(img, 5, 10, 1, 9, fur);
    img.Set(0, 9, face);
  }
  Outline(img, kInk);
  return img;
}

Image Projectile(const Pal& pal, int rotation) {
  Image img(8, 8);
  // A 6x6 nut at (1, 1) leaves one free pixel on each side of the 8x8 picture for the outline.
  Nut(img, 1, 1, rotation, pal.a2);
  Outline(img, kInk);
  return img;
}

struct BossColors {
  Rgba light, mid, dark, belly, horn;
};

// What sets each boss apart besides its colours (boss1 .. boss5).
enum class BossLook { Horned, Winged, Spiked, Crowned, Tusked };

// All five bosses share this body, face and set of frames: 0-1 idle, 2 attack, 3 hurt. The look
// picks wings or legs, the body size and the headgear. Layers run from back to front, so wings and
// legs must come before the body, and headgear and face after it.
Image Boss(const BossColors& c, BossLook look, int frame) {
  Image img(32, 32);
  const float bob = frame == 1 ? 1.0f : 0.0f;
  // The same one-pixel shift as a whole number, for the calls that take int coordinates. Parts of
  // the head need one or the other, or they would stay behind when frame 1 lowers the body.
  const int ib = static_cast<int>(bob);
  // Flying bosses get a smaller body set one pixel higher, which leaves room at the sides for the
  // wings.
  const bool flies = look == BossLook::Winged || look == BossLook::Crowned;
  if (flies) {
    // Bat wings behind the body, up on one idle frame and down on the other.
    const float tip = frame == 1 ? 8.0f : 1.0f;
    for (int side = 0; side < 2; ++side) {
      const float sx = side ? 1.0f : -1.0f;
      FillPolygon(img, {{16 + sx * 8, 12}, {16 + sx * 15.5f, tip}, {16 + sx * 15, 18}, {16 + sx * 11, 16}, {16 + sx * 9, 21}},
                  c.dark);
      Line(img, static_cast<int>(16 + sx * 9), 13, static_cast<int>(16 + sx * 15), static_cast<int>(tip), c.mid);
    }
  } else {
    // Stubby legs; the spiked one has big feet for its hops.
    const float footW = look == BossLook::Spiked ? 5.5f : 4.0f;
    // On frame 1 both feet step one pixel inwards, from 8 to 9 and from 24 to 23.
    for (float lx : {8.0f, 24.0f})
      FillEllipse(img, lx + (frame == 1 ? (lx < 16 ? 1 : -1) : 0), 28.5f, footW, 3, c.dark);
  }
  const float bodyRy = flies ? 9.5f : 11.0f;
  const float bodyCy = flies ? 16.0f : 17.0f;
  ShadedEllipse(img, 16, bodyCy + bob, flies ? 11.5f : 13.5f, bodyRy, c.light, c.mid, c.dark);
  FillEllipse(img, 16, bodyCy + 5 + bob, flies ? 6.0f : 8.0f, 4.0f, c.belly);
  switch (look) {
    case BossLook::Horned:
      FillPolygon(img, {{6, 10 + bob}, {1, 1 + bob}, {10, 7 + bob}}, c.horn);
      FillPolygon(img, {{26, 10 + bob}, {31, 1 + bob}, {22, 7 + bob}}, c.horn);
      Line(img, 2, 2 + ib, 6, 8 + ib, ink::White());
      break;
    case BossLook::Winged:  // two long ears
      FillPolygon(img, {{10, 9 + bob}, {8, 1 + bob}, {13, 7 + bob}}, c.horn);
      FillPolygon(img, {{22, 9 + bob}, {24, 1 + bob}, {19, 7 + bob}}, c.horn);
      break;
    case BossLook::Spiked:  // a row of spikes over the top
      for (int i = 0; i < 5; ++i) {
        // Spikes stand at x 6, 11, 16, 21 and 26, and the odd ones are two pixels shorter, so the
        // tips sit at y 1, 3, 1, 3, 1 before the bob.
        const float x = 6 + i * 5.0f;
        FillPolygon(img, {{x - 2.5f, 9 + bob - (i == 2 ? 1 : 0)}, {x, 1 + bob + (i % 2) * 2}, {x + 2.5f, 9 + bob}}, c.horn);
      }
      break;
    case BossLook::Crowned:  // a gold crown
      // The band covers rows 4 to 7 while the flying body starts at 6.5, so the crown overlaps the
      // head instead of floating above it.
      FillRect(img, 10, 4 + ib, 12, 4, ink::GoldMid());
      for (int x : {10, 15, 20}) FillPolygon(img, {{x - 0.5f, 5 + bob}, {x + 1.0f, 0 + bob}, {x + 2.5f, 5 + bob}}, ink::GoldLight());
      FillRect(img, 15, 5 + ib, 2, 2, Hex("#e03a5a"));
      break;
    case BossLook::Tusked:  // big curved horns
      FillPolygon(img, {{7, 11 + bob}, {0, 6 + bob}, {2, 0 + bob}, {5, 5 + bob}, {11, 7 + bob}}, c.horn);
      FillPolygon(img, {{25, 11 + bob}, {32, 6 + bob}, {30, 0 + bob}, {27, 5 + bob}, {21, 7 + bob}}, c.horn);
      break;
  }
  // Top row of the eyes. Eyes and mouth sit one row higher on the flying bosses, matching their
  // higher body centre.
  const int ey = (flies ? 11 : 12) + ib;
  if (frame == 3) {  // hurt: squeezed eyes
    // The two strokes of each eye meet at its inner end, x 12 and x 19, giving a > and a < shape.
    Line(img, 8, ey, 12, ey + 2, kInk);
    Line(img, 8, ey + 4, 12, ey + 2, kInk);
    Line(img, 23, ey, 19, ey + 2, kInk);
    Line(img, 23, ey + 4, 19, ey + 2, kInk);
  } else {
    FillRect(img, 8, ey, 5, 5, ink::White());
    FillRect(img, 19, ey, 5, 5, ink::White());
    FillRect(img, 8, ey + 2, 2, 3, kInk);
    FillRect(img, 19, ey + 2, 2, 3, kInk);
    Line(img, 7, ey - 2, 13, ey, kInk);
    Line(img, 24, ey - 2, 18, ey, kInk);
  }
  // Mouth with teeth; wide open when it attacks.
  const int my = (flies ? 18 : 19) + ib;
  const int open = frame == 2 ? 5 : 2;
  FillRect(img, 10, my, 12, open, Hex("#5a1020"));
  // Tooth pairs start at x 11, 14, 17 and 20, so the last one ends at 21, the mouth's final
  // column. The open mouth adds a single lower tooth under the right half of each pair.
  for (int x = 11; x < 21; x += 3) {
    img.Set(x, my, ink::White());
    img.Set(x + 1, my, ink::White());
    if (frame == 2) img.Set(x + 1, my + open - 1, ink::White());
  }
  if (look == BossLook::Tusked) {  // tusks over the lip
    FillPolygon(img, {{10, my + 0.0f}, {11, my + 5.0f}, {13, my + 0.0f}}, ink::White());
    FillPolygon(img, {{19, my + 0.0f}, {21, my + 5.0f}, {22, my + 0.0f}}, ink::White());
  }
  // The hurt flash pales the whole picture, so it has to follow all the painting but precede
  // Outline, which keeps the outline dark. Empty pixels are skipped so the background stays empty,
  // and ink pixels so the squeezed eyes stay readable.
  if (frame == 3) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (img.Get(x, y).a && img.Get(x, y) != kInk) img.Set(x, y, Mix(img.Get(x, y), ink::White(), 0.45f));
  }
  Outline(img, kInk);
  return img;
}

}  // namespace

// A hopper's jump sets its scale to 0.45: its sheets are drawn at 0.45 of the usual pixels per
// unit, so they show pixel for pixel at that scale.
const char* const kHopperDensity = "\"pixelsPerUnit\":7.2";

// Writes six sheets for each of the four worlds, then two for the bosses. Frame order within a
// sheet is the numbering given in its description, so moving a frame means changing that text as
// well.
void WriteEnemies(Output& out) {
  for (int w = 1; w <= 4; ++w) {
    const std::string dir = "Sprites/Enemies/World" + std::to_string(w) + "/";
    const std::string world = " (" + World(w).name + ")";
    const Pal& walker = WalkerPal(w);
    out.Sheet(dir + "walker", 16, 16, 0.5f, 0.5f,
              {{"walk0", Walker(walker, 0)}, {"walk1", Walker(walker, 1)}, {"squashed", Walker(walker, 2)}}, 3,
              "walker" + world + ": 0-1 walk, 2 squashed (Die); faces left");
    const Pal& sp = SnailPal(w);
    std::vector<Frame> snail = {{"walk0", Snail(sp, 0)}, {"walk1", Snail(sp, 1)}, {"shell", Snail(sp, 2)},
                                {"spin0", Snail(sp, 3)}, {"spin1", Snail(sp, 4)}, {"spin2", Snail(sp, 5)},
                                {"waking", Snail(sp, 6)}};
    out.Sheet(dir + "snail", 16, 16, 0.5f, 0.5f, snail, 7,
              "snail" + world + ": 0-1 walk, 2 shell (asleep), 3-5 shell spin (dashing), 6 waking up; faces left");
    const Pal& fp = FlyerPal(w);
    out.Sheet(dir + "flyer", 16, 16, 0.5f, 0.5f, {{"flap_up", Flyer(fp, 0)}, {"flap_mid", Flyer(fp, 1)}, {"flap_down", Flyer(fp, 2)}},
              3, "flyer" + world + ": 0-2 wing flap (play 0,1,2,1)");
    const Pal& hp = HopperPal(w);
    // At 7.2 pixels per unit a 16-pixel frame is about 2.22 units wide, and the jump's scale of
    // 0.45 brings it back to 1 unit, the size it would have at 16 pixels per unit and full scale.
    out.Sheet(dir + "hopper", 16, 16, 0.5f, 0.5f,
              {{"idle", Hopper(hp, 0)}, {"crouch", Hopper(hp, 1)}, {"jump", Hopper(hp, 2)}, {"squashed", Hopper(hp, 3)}}, 4,
              "hopper" + world + ": 0 sit, 1 crouch, 2 jump, 3 squashed (Die); faces right; drawn for scale 0.45",
              kHopperDensity);
    const Pal& tp = ThrowerPal(w);
    out.Sheet(dir + "thrower", 16, 16, 0.5f, 0.5f,
              {{"idle", Thrower(tp, 0)}, {"windup", Thrower(tp, 1)}, {"throw", Thrower(tp, 2)}, {"knocked", Thrower(tp, 3)}},
              4, "thrower" + world + ": 0 idle, 1 wind-up, 2 throw (Attack), 3 knocked flat (Die); faces left");
    // Uses the thrower's palette, so the seed in flight has the colour of the one in its hand.
    out.Sheet(dir + "projectile", 8, 8, 0.5f, 0.5f,
              {{"spin0", Projectile(tp, 0)}, {"spin1", Projectile(tp, 1)}, {"spin2", Projectile(tp, 2)},
               {"spin3", Projectile(tp, 3)}},
              4, "thrown seed" + world + ": 4 spin frames");
  }
  const BossColors colors[5] = {
      {Hex("#9ee07a"), Hex("#4ca446"), Hex("#256a34"), Hex("#f0e8b0"), Hex("#fff4d0")},
      {Hex("#b8e8ff"), Hex("#5a9ed8"), Hex("#2c5a98"), Hex("#ffffff"), Hex("#e8f4ff")},
      {Hex("#ffd890"), Hex("#d8943c"), Hex("#985424"), Hex("#fff0c8"), Hex("#fffbe8")},
      {Hex("#c8a0f0"), Hex("#7a4ab4"), Hex("#43247a"), Hex("#f0d8f0"), Hex("#f4f0ff")},
      {Hex("#ff9a7a"), Hex("#d43c30"), Hex("#8a1a22"), Hex("#ffd8a0"), Hex("#fff0c0")},
  };
  std::vector<Frame> boss;
  const char* names[4] = {"idle0", "idle1", "attack", "hurt"};
  // v picks the colours, the BossLook and the name together, so the colour rows and the
  // enumerators must stay in the same order. Four frames per boss, in a sheet four wide, put each
  // boss on its own row.
  for (int v = 0; v < 5; ++v)
    for (int f = 0; f < 4; ++f)
      boss.push_back({"boss" + std::to_string(v + 1) + "_" + names[f], Boss(colors[v], static_cast<BossLook>(v), f)});
  out.Sheet("Sprites/Enemies/boss", 32, 32, 0.5f, 0.5f, boss, 4,
            "boss: one row per boss (boss1..boss5), frames 0-1 idle/walk, 2 attack, 3 hurt (Die)");
  // The hopping bosses' copy: facing right and drawn for the hop's scale of 0.45.
  std::vector<Frame> hop = boss;
  // Works on a copy after the plain sheet has been written, so that one keeps facing left. Frame
  // names and order are untouched; only the pixels move, from column x to 31 - x.
  for (Frame& f : hop) {
    Image m(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) m.Set(31 - x, y, f.image.Get(x, y));
    f.image = m;
  }
  out.Sheet("Sprites/Enemies/boss_hop", 32, 32, 0.5f, 0.5f, hop, 4,
            "boss, mirrored to face right, for the hopping bosses at scale 0.45 (same rows and frames)", kHopperDensity);
}

}  // namespace artgen
