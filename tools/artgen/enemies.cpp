// Enemies: the walker, the snail and its shell, the flyer, the hopper, the thrower with its
// projectile, and the boss in five colourings. All face left, the way they first walk in.
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/draw.h"
#include "tools/artgen/sections.h"
#include "tools/artgen/world.h"

namespace artgen {

namespace {

const Rgba kInk = Hex("#20141e");

void Eye(Image& img, int x, int y, bool angryLeft, bool angryRight, int h = 3) {
  // White of the eye with the pupil looking left, and an angry brow above.
  FillRect(img, x, y, 2, h, ink::White());
  FillRect(img, x, y + 1, 1, h - 1, kInk);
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

void XEye(Image& img, int x, int y) {
  img.Set(x, y, kInk);
  img.Set(x + 2, y, kInk);
  img.Set(x + 1, y + 1, kInk);
  img.Set(x, y + 2, kInk);
  img.Set(x + 2, y + 2, kInk);
}

Image Walker(int frame) {
  const Rgba light = Hex("#d68ae0"), mid = Hex("#9c4cb4"), dark = Hex("#64287c");
  const Rgba belly = Hex("#f4d8c0"), foot = Hex("#4a2a22");
  Image img(16, 16);
  if (frame == 2) {  // squashed flat
    ShadedEllipse(img, 8, 12.5f, 7, 2.6f, light, mid, dark);
    FillEllipse(img, 8, 14, 4, 1, belly);
    XEye(img, 4, 11);
    XEye(img, 9, 11);
    Outline(img, kInk);
    return img;
  }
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

void Spiral(Image& img, float cx, float cy, float r, float turn, Rgba c) {
  for (float t = 0; t < 10.0f; t += 0.08f) {
    const float rr = r * t / 10.0f;
    const float a = t * 1.15f + turn;
    img.Set(static_cast<int>(std::floor(cx + rr * std::cos(a))), static_cast<int>(std::floor(cy + rr * std::sin(a))), c);
  }
}

Image Snail(int frame) {
  const Rgba sl = Hex("#ffe07a"), sm = Hex("#f0a030"), sd = Hex("#b05c1c");
  const Rgba bl = Hex("#c8f0a0"), bm = Hex("#84c864"), bd = Hex("#4c8c44");
  Image img(16, 16);
  if (frame <= 1) {
    // Body along the ground with the head at the front (left), eyes on stalks.
    const int stretch = frame;
    FillRect(img, 1, 11, 14, 3, bm);
    FillRect(img, 1, 13, 14, 1, bd);
    FillRect(img, 2, 11, 12 + stretch, 1, bl);
    FillEllipse(img, 3.0f - stretch * 0.5f, 10, 2.4f, 2.8f, bm);
    Line(img, 2 - stretch, 8, 1 - stretch, 4, bd);
    Line(img, 4 - stretch, 8, 4 - stretch, 4, bd);
    FillRect(img, 0 - stretch, 3, 2, 2, ink::White());
    FillRect(img, 3 - stretch, 3, 2, 2, ink::White());
    img.Set(0 - stretch, 4, kInk);
    img.Set(3 - stretch, 4, kInk);
    img.Set(2 - stretch, 10, kInk);
    ShadedEllipse(img, 9.5f, 7.5f, 5.0f, 4.8f, sl, sm, sd);
    Spiral(img, 9.5f, 7.5f, 4.2f, 0.0f, sd);
    Outline(img, kInk);
    return img;
  }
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
    const int s = frame - 3;
    for (int i = 0; i < 3; ++i) img.Set(15 - ((i + s) % 3), 6 + i * 3, Hex("#ffffffc0"));
  }
  Outline(img, kInk);
  return img;
}

Image Flyer(int frame) {
  const Rgba light = Hex("#8a9cf0"), mid = Hex("#4a54b4"), dark = Hex("#2a2c74");
  const Rgba wing = Hex("#6a4aa4"), wingDark = Hex("#3e2a6e"), ear = Hex("#ff8ab4");
  Image img(16, 16);
  // Wings: up, level, down.
  const float tip[3] = {-4.5f, 0.0f, 4.0f};
  const float t = tip[frame % 3];
  for (int side = 0; side < 2; ++side) {
    const float sx = side ? 1.0f : -1.0f;
    FillPolygon(img,
                {{8 + sx * 3, 7}, {8 + sx * 7.5f, 7 + t}, {8 + sx * 6.5f, 9.5f + t * 0.5f}, {8 + sx * 4.5f, 8.5f + t * 0.3f},
                 {8 + sx * 3, 10}},
                wing);
    Line(img, static_cast<int>(8 + sx * 3), 8, static_cast<int>(8 + sx * 7), static_cast<int>(7 + t), wingDark);
  }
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

Image Hopper(int frame) {
  const Rgba light = Hex("#a8f070"), mid = Hex("#48b44c"), dark = Hex("#23773a"), belly = Hex("#f0f0b0");
  Image img(16, 16);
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
    const float cy = crouch ? 11.5f : 10.0f, ry = crouch ? 3.2f : 4.2f, rx = crouch ? 6.6f : 5.8f;
    FillEllipse(img, 3, 13, 2.5f, 1.6f, dark);
    FillEllipse(img, 13, 13, 2.5f, 1.6f, dark);
    ShadedEllipse(img, 8, cy, rx, ry, light, mid, dark);
    FillEllipse(img, 8, cy + ry * 0.45f, rx * 0.55f, ry * 0.4f, belly);
    const float ey = cy - ry + (crouch ? 0.5f : 0.0f);
    ShadedEllipse(img, 5, ey, 2.2f, 2.2f, light, mid, dark);
    ShadedEllipse(img, 11, ey, 2.2f, 2.2f, light, mid, dark);
    FillRect(img, 4, static_cast<int>(ey) - 1, 2, 2, ink::White());
    FillRect(img, 10, static_cast<int>(ey) - 1, 2, 2, ink::White());
    img.Set(4, static_cast<int>(ey), kInk);
    img.Set(10, static_cast<int>(ey), kInk);
    Line(img, 5, static_cast<int>(cy) + 1, 11, static_cast<int>(cy) + 1, kInk);
    img.Set(4, static_cast<int>(cy), kInk);
  }
  Outline(img, kInk);
  return img;
}

void Nut(Image& img, int x, int y, int rotation) {
  // An acorn-like seed, 6x6, turned a quarter per rotation step.
  static const std::vector<std::string> shape = {"..cc..", ".cCCc.", "nnnnnn", "nNnnnn", ".nNnn.", "..nn.."};
  Image nut = FromAscii(shape, {{'c', Hex("#7a4a2a")}, {'C', Hex("#a86a3a")}, {'n', Hex("#e0a050")}, {'N', Hex("#fff0b0")}});
  for (int r = 0; r < (rotation & 3); ++r) {
    Image rot(6, 6);
    for (int j = 0; j < 6; ++j)
      for (int i = 0; i < 6; ++i) rot.Set(5 - j, i, nut.Get(i, j));
    nut = rot;
  }
  img.Blit(nut, x, y);
}

Image Thrower(int frame) {
  const Rgba fur = Hex("#a0603a"), furDark = Hex("#6e3a22"), furLight = Hex("#d08a54"), face = Hex("#f4c898");
  Image img(16, 16);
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
    Nut(img, 0, 10, 0);
  } else if (frame == 1) {
    Line(img, 9, 9, 11, 3, fur);
    Nut(img, 9, 0, 0);
  } else {
    Line(img, 5, 10, 1, 9, fur);
    img.Set(0, 9, face);
  }
  Outline(img, kInk);
  return img;
}

Image Projectile(int rotation) {
  Image img(8, 8);
  Nut(img, 1, 1, rotation);
  Outline(img, kInk);
  return img;
}

struct BossColors {
  Rgba light, mid, dark, belly, horn;
};

Image Boss(const BossColors& c, int frame) {
  Image img(32, 32);
  const float bob = frame == 1 ? 1.0f : 0.0f;
  // Stubby legs.
  for (float lx : {8.0f, 24.0f}) FillEllipse(img, lx + (frame == 1 ? (lx < 16 ? 1 : -1) : 0), 28.5f, 4, 3, c.dark);
  ShadedEllipse(img, 16, 17 + bob, 13.5f, 11, c.light, c.mid, c.dark);
  FillEllipse(img, 16, 22 + bob, 8, 4.5f, c.belly);
  // Horns.
  FillPolygon(img, {{6, 10 + bob}, {1, 1 + bob}, {10, 7 + bob}}, c.horn);
  FillPolygon(img, {{26, 10 + bob}, {31, 1 + bob}, {22, 7 + bob}}, c.horn);
  Line(img, 2, 2 + static_cast<int>(bob), 6, 8 + static_cast<int>(bob), ink::White());
  const int ey = 12 + static_cast<int>(bob);
  if (frame == 3) {  // hurt: squeezed eyes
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
  const int my = 19 + static_cast<int>(bob);
  const int open = frame == 2 ? 5 : 2;
  FillRect(img, 10, my, 12, open, Hex("#5a1020"));
  for (int x = 11; x < 21; x += 3) {
    img.Set(x, my, ink::White());
    img.Set(x + 1, my, ink::White());
    if (frame == 2) img.Set(x + 1, my + open - 1, ink::White());
  }
  if (frame == 3) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (img.Get(x, y).a && img.Get(x, y) != kInk) img.Set(x, y, Mix(img.Get(x, y), ink::White(), 0.45f));
  }
  Outline(img, kInk);
  return img;
}

}  // namespace

void WriteEnemies(Output& out) {
  out.Sheet("Sprites/Enemies/walker", 16, 16, 0.5f, 0.5f,
            {{"walk0", Walker(0)}, {"walk1", Walker(1)}, {"squashed", Walker(2)}}, 3,
            "walker: 0-1 walk, 2 squashed; faces left");
  std::vector<Frame> snail = {{"walk0", Snail(0)}, {"walk1", Snail(1)}, {"shell", Snail(2)},
                              {"spin0", Snail(3)}, {"spin1", Snail(4)}, {"spin2", Snail(5)},
                              {"waking", Snail(6)}};
  out.Sheet("Sprites/Enemies/snail", 16, 16, 0.5f, 0.5f, snail, 7,
            "snail: 0-1 walk, 2 shell (asleep), 3-5 shell spin (dashing), 6 waking up; faces left");
  out.Sheet("Sprites/Enemies/flyer", 16, 16, 0.5f, 0.5f,
            {{"flap_up", Flyer(0)}, {"flap_mid", Flyer(1)}, {"flap_down", Flyer(2)}}, 3,
            "flyer: 0-2 wing flap (play 0,1,2,1)");
  out.Sheet("Sprites/Enemies/hopper", 16, 16, 0.5f, 0.5f,
            {{"idle", Hopper(0)}, {"crouch", Hopper(1)}, {"jump", Hopper(2)}}, 3, "hopper: 0 sit, 1 crouch, 2 jump");
  out.Sheet("Sprites/Enemies/thrower", 16, 16, 0.5f, 0.5f,
            {{"idle", Thrower(0)}, {"windup", Thrower(1)}, {"throw", Thrower(2)}}, 3,
            "thrower: 0 idle, 1 wind-up, 2 throw; faces left");
  out.Sheet("Sprites/Enemies/projectile", 8, 8, 0.5f, 0.5f,
            {{"spin0", Projectile(0)}, {"spin1", Projectile(1)}, {"spin2", Projectile(2)}, {"spin3", Projectile(3)}}, 4,
            "thrown seed: 4 spin frames");
  const BossColors colors[5] = {
      {Hex("#9ee07a"), Hex("#4ca446"), Hex("#256a34"), Hex("#f0e8b0"), Hex("#fff4d0")},
      {Hex("#b8e8ff"), Hex("#5a9ed8"), Hex("#2c5a98"), Hex("#ffffff"), Hex("#e8f4ff")},
      {Hex("#ffd890"), Hex("#d8943c"), Hex("#985424"), Hex("#fff0c8"), Hex("#fffbe8")},
      {Hex("#c8a0f0"), Hex("#7a4ab4"), Hex("#43247a"), Hex("#f0d8f0"), Hex("#f4f0ff")},
      {Hex("#ff9a7a"), Hex("#d43c30"), Hex("#8a1a22"), Hex("#ffd8a0"), Hex("#fff0c0")},
  };
  std::vector<Frame> boss;
  const char* names[4] = {"idle0", "idle1", "attack", "hurt"};
  for (int v = 0; v < 5; ++v)
    for (int f = 0; f < 4; ++f) boss.push_back({"boss" + std::to_string(v + 1) + "_" + names[f], Boss(colors[v], f)});
  out.Sheet("Sprites/Enemies/boss", 32, 32, 0.5f, 0.5f, boss, 4,
            "boss: one row per boss (boss1..boss5), frames 0-1 idle/walk, 2 attack, 3 hurt");
}

}  // namespace artgen
