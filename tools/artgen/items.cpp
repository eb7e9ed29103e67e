// Pickups, projectiles and short effects.
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/draw.h"
#include "tools/artgen/sections.h"
#include "tools/artgen/world.h"

namespace artgen {

namespace {

// Draws the pickups, the player's fireball and the short effects, and writes them out as sheets.
// An animated painter gets a frame number and works out sizes, angles and alpha from it; Anim
// calls it for 0 to count - 1 and names the results. The pickups and the fireball are outlined
// after their shapes are complete, while the effects have no outline. WriteItems fixes the frame
// counts, which must fit the frame numbers the painters handle.
const Rgba kInk = Hex("#20141e");

Image Coin(int frame) {
  // Turning coin: face, three-quarter, edge, three-quarter from the back.
  const float rx[4] = {5.0f, 3.4f, 1.0f, 3.4f};
  Image img(16, 16);
  // The turn is shown by width alone: half-widths 5, 3.4, 1 and 3.4 at a constant height.
  const float r = rx[frame & 3];
  ShadedEllipse(img, 8, 8, r + 0.01f, 6.5f, ink::GoldShine(), ink::GoldLight(), ink::GoldDark());
  if (frame == 0) {
    FillEllipse(img, 8, 8, 3.0f, 4.5f, ink::GoldMid());
    FillRect(img, 7, 5, 2, 6, ink::GoldLight());
    FillRect(img, 8, 5, 1, 6, ink::GoldShine());
  } else if (frame != 2) {
    // Frames 1 and 3 are equally wide; the bar in column 7 or 8 is what tells them apart. The edge
    // frame is too thin for one.
    FillRect(img, frame == 1 ? 7 : 8, 5, 1, 6, ink::GoldMid());
  }
  Outline(img, kInk);
  return img;
}

Image Mushroom() {
  const Rgba capL = Hex("#7ee8ff"), capM = Hex("#2a9ee0"), capD = Hex("#1a5aa0"), spot = Hex("#fff6d0");
  const Rgba stem = Hex("#fff0d8"), stemD = Hex("#e0bc98");
  Image img(16, 16);
  FillRect(img, 4, 9, 8, 6, stem);
  FillRect(img, 4, 13, 8, 2, stemD);
  FillRect(img, 6, 10, 1, 3, kInk);
  FillRect(img, 9, 10, 1, 3, kInk);
  for (int y = 1; y < 10; ++y)
    for (int x = 0; x < 16; ++x) {
      // The cap is the upper part of an ellipse centred at height 9.6, cut after row 9, which
      // becomes the dark rim. It is painted after the stem and covers the stem's top row.
      const float ex = (x + 0.5f - 8) / 7.6f, ey = (y + 0.5f - 9.6f) / 8.4f;
      if (ex * ex + ey * ey > 1 || y > 9) continue;
      Rgba c = capM;
      if (y == 9 || ex > 0.55f) c = capD;
      else if (ey < -0.6f && ex < 0.2f) c = capL;
      img.Set(x, y, c);
    }
  FillEllipse(img, 8, 4, 2.0f, 1.6f, spot);
  FillEllipse(img, 3.5f, 6.5f, 1.3f, 1.4f, spot);
  FillEllipse(img, 12.5f, 6.5f, 1.3f, 1.4f, spot);
  Outline(img, kInk);
  return img;
}

// The walking mushroom's waddle: upright, then the cap settled one pixel onto the stem.
Image MushroomWalk(int frame) {
  const Image upright = Mushroom();
  if (frame == 0) return upright;
  Image img(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Rows 0 to 10 of the upright picture move down one while the feet stay. Its row 11 is lost,
      // which shortens the eyes from three pixels to two. Row 0 has no source and stays
      // transparent.
      const int from = y <= 11 ? y - 1 : y;
      if (from >= 0) img.Set(x, y, upright.Get(x, from));
    }
  return img;
}

Image Flower(int frame) {
  // The glow is one drawing with the petal and centre colours swapped between frames.
  const Rgba outer = frame ? Hex("#ffd040") : Hex("#ff5030");
  const Rgba inner = frame ? Hex("#ff5030") : Hex("#ffd040");
  const Rgba leaf = Hex("#48b84c"), leafD = Hex("#23773a");
  Image img(16, 16);
  FillRect(img, 7, 8, 2, 7, leafD);
  FillEllipse(img, 4.5f, 12, 3, 1.5f, leaf);
  FillEllipse(img, 11.5f, 12, 3, 1.5f, leaf);
  for (int i = 0; i < 6; ++i) {
    // 1.0472 is 60 degrees in radians, so six petals close the circle.
    const float a = i * 1.0472f + 0.5f;
    FillEllipse(img, 8 + 4.0f * std::cos(a), 5.5f + 3.6f * std::sin(a), 2.3f, 2.3f, outer);
  }
  FillEllipse(img, 8, 5.5f, 3.0f, 2.8f, inner);
  FillEllipse(img, 8, 5.5f, 1.5f, 1.4f, ink::White());
  img.Set(7, 5, kInk);
  img.Set(9, 5, kInk);
  Outline(img, kInk);
  return img;
}

Image Star(int frame) {
  Image img(16, 16);
  std::vector<std::pair<float, float>> pts;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting at -90 degrees, which is up because y grows downward.
    // Even corners are tips, odd ones notches. The centre at 8.6 puts the top tip near 1.2 and the
    // lowest tips near 14.6, about the same margin at both ends.
    const float a = -1.5708f + i * 0.6283f;
    const float r = (i % 2) ? 3.2f : 7.4f;
    pts.push_back({8 + r * std::cos(a), 8.6f + r * std::sin(a)});
  }
  FillPolygon(img, pts, frame ? Hex("#fff6a0") : ink::GoldLight());
  std::vector<std::pair<float, float>> inner;
  // Every corner is pulled towards the same centre, tip radius 7.4 to about 4.1, which leaves a
  // border of the first colour.
  for (auto [x, y] : pts) inner.push_back({8 + (x - 8) * 0.55f, 8.6f + (y - 8.6f) * 0.55f});
  FillPolygon(img, inner, frame ? ink::White() : ink::GoldShine());
  FillRect(img, 6, 7, 1, 3, kInk);
  FillRect(img, 9, 7, 1, 3, kInk);
  Outline(img, kInk);
  return img;
}

Image Fireball(int frame) {
  Image img(8, 8);
  // A quarter turn per frame, so four frames close the loop. The darker blob sits opposite the
  // angle: at frame 0 it is at x = 2.2, left of the centre.
  const float a = frame * 1.5708f;
  FillEllipse(img, 4 - 1.8f * std::cos(a), 4 - 1.8f * std::sin(a), 1.6f, 1.6f, Hex("#ff6a1e"));
  FillEllipse(img, 4, 4, 2.6f, 2.6f, Hex("#ff9a2a"));
  FillEllipse(img, 4 + 0.6f * std::cos(a + 1.0f), 4 + 0.6f * std::sin(a + 1.0f), 1.4f, 1.4f, Hex("#fff0a0"));
  Outline(img, Hex("#8a1a10"));
  return img;
}

Image Puff(int frame) {
  Image img(16, 16);
  const float r = 2.5f + frame * 1.2f;
  // Gives 255, 205, 155 and 105 over the four frames while the lobes shrink and drift outward.
  // Frame 6 would go below zero and wrap to a high alpha.
  const std::uint8_t alpha = static_cast<std::uint8_t>(255 - frame * 50);
  const Rgba c = WithAlpha(Hex("#ffffff"), alpha), d = WithAlpha(Hex("#c8d0e0"), alpha);
  for (int i = 0; i < 4; ++i) {
    const float a = i * 1.5708f + 0.78f;
    FillEllipse(img, 8 + r * std::cos(a), 8 + r * std::sin(a), 3.2f - frame * 0.4f, 3.2f - frame * 0.4f, d);
    FillEllipse(img, 7.6f + r * std::cos(a), 7.6f + r * std::sin(a), 2.4f - frame * 0.4f, 2.4f - frame * 0.4f, c);
  }
  return img;
}

Image Sparkle(int frame) {
  Image img(16, 16);
  // The arms reach 2, 4, 6 and 8 pixels. At 8 the right and lower tips fall on column and row 16,
  // and Set drops them.
  const int r = 2 + frame * 2;
  const Rgba c = frame < 3 ? ink::GoldShine() : WithAlpha(ink::GoldLight(), 160);
  for (int i = -r; i <= r; ++i) {
    img.Set(8 + i, 8, std::abs(i) == r ? ink::GoldLight() : c);
    img.Set(8, 8 + i, std::abs(i) == r ? ink::GoldLight() : c);
  }
  if (frame >= 1)
    for (int i = 1; i <= frame + 1; ++i) {
      img.Set(8 + i, 8 + i, ink::GoldLight());
      img.Set(8 - i, 8 - i, ink::GoldLight());
      img.Set(8 + i, 8 - i, ink::GoldLight());
      img.Set(8 - i, 8 + i, ink::GoldLight());
    }
  if (frame < 2) FillRect(img, 7, 7, 3, 3, ink::White());
  return img;
}

Image Explosion(int frame) {
  Image img(16, 16);
  // The radius grows through 3, 4.6, 6.2 and 7.8. From frame 2 a hole of r - 2.5 is cut with Set,
  // because blending a transparent colour changes nothing. In frame 2 that leaves a thin yellow
  // ring from 3.7 to 4.6.
  const float r = 3.0f + frame * 1.6f;
  const std::uint8_t alpha = static_cast<std::uint8_t>(frame == 3 ? 150 : 255);
  FillEllipse(img, 8, 8, r, r, WithAlpha(Hex("#ff5a1e"), alpha));
  if (frame < 3) FillEllipse(img, 8, 8, r - 1.6f, r - 1.6f, Hex("#ffb02a"));
  if (frame < 2) FillEllipse(img, 8, 8, r - 3.0f, r - 3.0f, Hex("#fff4c0"));
  if (frame >= 2)  // the burst hollows out as it fades
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (InEllipse(x + 0.5f, y + 0.5f, 8, 8, r - 2.5f, r - 2.5f)) img.Set(x, y, {});
  return img;
}

Image Splash(int frame) {
  Image img(16, 16);
  const Rgba c = Hex("#c8f0ff"), d = Hex("#5ab4f0");
  const float h = frame * 2.2f;
  for (int side = -1; side <= 1; side += 2) {
    const float x = 8 + side * (2 + frame * 1.6f);
    // A linear rise against a squared fall: y runs 12, 10.35, 9.8, 10.35, so the drops peak at
    // frame 2 while x keeps moving outward.
    const float y = 12 - h + frame * frame * 0.55f;
    FillEllipse(img, x, y, 1.4f, 1.8f, d);
    FillEllipse(img, x - 0.3f, y - 0.3f, 0.8f, 1.0f, c);
  }
  if (frame < 3) {
    FillEllipse(img, 8, 13.5f - frame, 4.5f - frame, 1.5f, d);
    FillEllipse(img, 8, 13.0f - frame, 3.0f - frame * 0.8f, 0.9f, c);
  }
  return img;
}

Image Hit(int frame) {
  Image img(16, 16);
  // The rays move outward with the frame, their outer ends at radius 3, 5 and 7 and their inner
  // ends 2 less.
  const int r = 3 + frame * 2;
  for (int i = 0; i < 8; ++i) {
    const float a = i * 0.785f;
    Line(img, 8 + static_cast<int>((r - 2) * std::cos(a)), 8 + static_cast<int>((r - 2) * std::sin(a)),
         8 + static_cast<int>(r * std::cos(a)), 8 + static_cast<int>(r * std::sin(a)), i % 2 ? ink::White() : Hex("#ffe060"));
  }
  if (frame == 0) {
    FillEllipse(img, 8, 8, 4.0f, 4.0f, Hex("#ffe060"));
    FillEllipse(img, 8, 8, 2.6f, 2.6f, ink::White());
  }
  return img;
}

// The order of the frames is the order of the cells, with names such as spin0 to spin3. draw must
// take the frame number, so Mushroom, which takes none, is written as a single sprite.
std::vector<Frame> Anim(const char* name, int count, Image (*draw)(int)) {
  std::vector<Frame> f;
  for (int i = 0; i < count; ++i) f.push_back({std::string(name) + std::to_string(i), draw(i)});
  return f;
}

}  // namespace

void WriteItems(Output& out) {
  out.Sheet("Sprites/Items/coin", 16, 16, 0.5f, 0.5f, Anim("spin", 4, Coin), 4, "coin: 4-frame spin");
  out.Sprite("Sprites/Items/mushroom", Mushroom(), "mushroom power-up");
  out.Sheet("Sprites/Items/mushroom_walk", 16, 16, 0.5f, 0.5f, Anim("walk", 2, MushroomWalk), 2,
            "walking mushroom: 2-frame waddle");
  out.Sheet("Sprites/Items/flower", 16, 16, 0.5f, 0.5f, Anim("glow", 2, Flower), 2, "flower power-up: 2-frame glow");
  out.Sheet("Sprites/Items/star", 16, 16, 0.5f, 0.5f, Anim("twinkle", 2, Star), 2, "star power-up: 2-frame twinkle");
  // Fireball draws on an 8x8 canvas, so the cell size here is 8 and has to change together with
  // it.
  out.Sheet("Sprites/Items/fireball", 8, 8, 0.5f, 0.5f, Anim("spin", 4, Fireball), 4, "player fireball: 4-frame spin");
  out.Sheet("Sprites/Effects/puff", 16, 16, 0.5f, 0.5f, Anim("puff", 4, Puff), 4, "smoke puff (enemy gone, landing): 4 frames");
  out.Sheet("Sprites/Effects/sparkle", 16, 16, 0.5f, 0.5f, Anim("sparkle", 4, Sparkle), 4, "coin collect sparkle: 4 frames");
  out.Sheet("Sprites/Effects/explosion", 16, 16, 0.5f, 0.5f, Anim("burst", 4, Explosion), 4, "fireball burst: 4 frames");
  out.Sheet("Sprites/Effects/splash", 16, 16, 0.5f, 0.5f, Anim("splash", 4, Splash), 4, "water splash: 4 frames");
  out.Sheet("Sprites/Effects/hit", 16, 16, 0.5f, 0.5f, Anim("hit", 3, Hit), 3, "hurt flash: 3 frames");
}

}  // namespace artgen
