// Decorations: six kinds per world, each in that world's own look. Pictures larger than a
// tile carry a sidecar whose pivot is the middle of their bottom-left tile, where Tiled anchors
// them, so the editor and the game agree on placement.
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "tools/artgen/draw.h"
#include "tools/artgen/sections.h"
#include "tools/artgen/world.h"

namespace artgen {

namespace {

// Filled by position with brace lists, so the order light, mid, dark must stay as it is.
struct Leafy {
  Rgba light, mid, dark;
};

// Each tone is painted for all the balls before the next begins, so they merge into one mass;
// going ball by ball would lay dark rims across their neighbours. The middle tone touches the dark
// ball's left and top edges but stops 1.2 px short on the right and 1.6 px short below, which
// leaves the shadow. Radii must stay above 0.8 for that pass.
void Clump(Image& img, const std::vector<std::tuple<float, float, float>>& balls, const Leafy& c) {
  for (auto [x, y, r] : balls) FillEllipse(img, x, y, r + 0.01f, r, c.dark);
  for (auto [x, y, r] : balls) FillEllipse(img, x - 0.6f, y - 0.8f, r - 0.6f, r - 0.8f, c.mid);
  for (auto [x, y, r] : balls) FillEllipse(img, x - r * 0.35f, y - r * 0.45f, r * 0.35f, r * 0.3f, c.light);
}

Image Bush(const WorldLook& w, bool snowy) {
  Image img(32, 16);
  const Leafy c = snowy ? Leafy{Hex("#6ab48a"), Hex("#2e8060"), Hex("#1a5444")} : Leafy{w.capLight, w.capMid, w.capDark};
  Clump(img, {{8, 11, 5}, {16, 8.5f, 6.5f}, {24, 11, 5}}, c);
  // Squares off the rounded underside into a flat base, so the bush rests on the tile below it.
  for (int x = 2; x < 30; ++x) img.Set(x, 15, c.dark);
  if (snowy) {
    FillEllipse(img, 15, 4, 5, 2, ink::White());
    FillEllipse(img, 7, 7.5f, 3, 1.3f, ink::White());
    FillEllipse(img, 24, 7.5f, 3, 1.3f, Hex("#dceaff"));
  }
  // Outlining comes last, here and in the other drawings: a shape added after it would have no
  // outline.
  Outline(img, w.outline);
  return img;
}

Image Tree(const WorldLook& w) {
  Image img(32, 48);
  // The trunk runs to the last row, 47, so the tree meets the ground. The two strips after it
  // leave a 2 px middle tone between the lit left and the shaded right side.
  FillRect(img, 13, 26, 6, 22, w.woodMid);
  FillRect(img, 13, 26, 2, 22, w.woodLight);
  FillRect(img, 17, 26, 2, 22, w.woodDark);
  Line(img, 18, 34, 23, 29, w.woodDark);
  Clump(img, {{10, 20, 7}, {22, 20, 7}, {16, 12, 9}, {9, 12, 5}, {23, 11, 5}}, {w.capLight, w.capMid, w.capDark});
  Outline(img, w.outline);
  return img;
}

Image Pine(const WorldLook& w) {
  Image img(32, 48);
  // Drawn before the tiers so that the lowest one, which ends at row 40, overlaps the trunk's top
  // at row 38.
  FillRect(img, 14, 38, 4, 10, w.woodMid);
  FillRect(img, 14, 38, 1, 10, w.woodLight);
  const Rgba g = Hex("#2e8060"), gd = Hex("#1a5444"), gl = Hex("#5ab48a");
  // Tiers go from top to bottom, each over the foot of the one above: tier 0 ends at 16 while tier
  // 1 starts at 11. The snow leaves out every fifth pixel, and adding t to x shifts those gaps
  // from tier to tier so they don't line up.
  for (int t = 0; t < 4; ++t) {
    // Half widths grow from 6 to 13.8, so the lowest tier spans about 2 to 30 of the 32 columns. A
    // fifth one would be 16.4 and would not fit.
    const float top = 2 + t * 9.0f, bottom = 16 + t * 8.0f, half = 6.0f + t * 2.6f;
    FillPolygon(img, {{16, top}, {16 + half, bottom}, {16 - half, bottom}}, g);
    FillPolygon(img, {{16, top}, {16 + half, bottom}, {17, bottom}}, gd);
    Line(img, 15, static_cast<int>(top) + 2, static_cast<int>(16 - half * 0.6f), static_cast<int>(bottom) - 3, gl);
    // Snow along the lower edge of each tier.
    for (int x = static_cast<int>(16 - half) + 1; x < static_cast<int>(16 + half); ++x)
      if ((x + t) % 5 != 0) img.Set(x, static_cast<int>(bottom) - 1, x < 16 ? ink::White() : w.capMid);
  }
  FillEllipse(img, 16, 3, 1.5f, 1.5f, ink::White());
  Outline(img, w.outline);
  return img;
}

Image Cactus(const WorldLook& w) {
  Image img(32, 48);
  const Rgba g = Hex("#58b060"), gl = Hex("#98e08a"), gd = Hex("#2c7a44");
  // Draws a 5 px wide upright from y0 to just above y1. The rounded tip reaches 2.5 px higher than
  // y0, so that room has to be free.
  auto arm = [&](int x, int y0, int y1) {
    FillRect(img, x, y0, 5, y1 - y0, g);
    FillEllipse(img, x + 2.5f, static_cast<float>(y0), 2.5f, 2.5f, g);
    FillRect(img, x + 1, y0, 1, y1 - y0, gl);
    FillRect(img, x + 4, y0, 1, y1 - y0, gd);
  };
  arm(13, 6, 48);
  // A joint goes in before its arm, so the arm's light and dark stripes stay whole where they
  // meet. The arm's y1 of 31 makes both end on row 30; the right pair ends on row 24 in the same
  // way.
  FillRect(img, 7, 26, 7, 5, g);
  arm(5, 16, 31);
  FillRect(img, 18, 20, 7, 5, g);
  arm(21, 12, 25);
  // Shadows under the joints, painted after both arms because an earlier pass would be partly
  // covered by them.
  FillRect(img, 8, 29, 6, 1, gd);
  FillRect(img, 18, 23, 5, 1, gd);
  for (int y = 9; y < 46; y += 5) img.Set(15, y, Hex("#fff4d0"));
  // Flower on top.
  FillEllipse(img, 15.5f, 4, 2, 1.5f, Hex("#ff6a8a"));
  Outline(img, w.outline);
  return img;
}

Image Rocks(const WorldLook& w) {
  Image img(32, 16);
  // The left rock is drawn first, so the smaller one overlaps it and appears in front.
  ShadedEllipse(img, 10, 11, 7, 5, w.fillLight, w.fillMid, w.fillDark);
  ShadedEllipse(img, 21, 12.5f, 5, 3.5f, w.fillLight, w.fillMid, w.fillDark);
  // Dry grass tuft.
  for (int i = 0; i < 5; ++i) Line(img, 26 + i, 15, 25 + i * 2, 8 + (i % 2) * 2, Hex("#c8a450"));
  FillRect(img, 2, 15, 28, 1, w.fillDark);
  Outline(img, w.outline);
  return img;
}

Image Rubble(const WorldLook& w) {
  Image img(32, 16);
  for (auto [x, y, rx, ry] : std::vector<std::tuple<float, float, float, float>>{
           {7, 12, 5, 3.5f}, {16, 11, 6, 4.5f}, {25, 12.5f, 5, 3}, {12, 7.5f, 3.5f, 2.5f}, {20, 6.5f, 3, 2.5f}})
    ShadedEllipse(img, x, y, rx, ry, w.capLight, w.capMid, w.capDark);
  // A skull peeking out.
  FillEllipse(img, 27, 8, 2.6f, 2.3f, Hex("#f0e8d8"));
  img.Set(26, 8, w.outline);
  img.Set(28, 8, w.outline);
  FillRect(img, 2, 15, 28, 1, w.capDark);
  Outline(img, w.outline);
  return img;
}

Image Fence(const WorldLook& w, int style) {
  // style 0 wood, 1 snowy wood, 2 iron railing
  Image img(16, 16);
  // Rails span the full 16 px so that fences placed side by side join up. The bars stand at x = 1,
  // 6 and 11, which leaves 6 px instead of 5 to the first bar of the next tile.
  if (style == 2) {
    FillRect(img, 0, 5, 16, 2, w.metalMid);
    FillRect(img, 0, 12, 16, 2, w.metalMid);
    for (int x = 1; x < 16; x += 5) {
      FillRect(img, x, 3, 2, 13, w.metalDark);
      img.Set(x, 2, w.metalLight);
      img.Set(x + 1, 2, w.metalLight);
      img.Set(x, 1, w.metalMid);
    }
  } else {
    FillRect(img, 0, 6, 16, 3, w.woodMid);
    FillRect(img, 0, 11, 16, 3, w.woodMid);
    FillRect(img, 0, 6, 16, 1, w.woodLight);
    FillRect(img, 0, 11, 16, 1, w.woodLight);
    for (int x : {2, 11}) {
      FillRect(img, x, 3, 4, 13, w.woodMid);
      FillRect(img, x, 3, 1, 13, w.woodLight);
      FillRect(img, x + 3, 3, 1, 13, w.woodDark);
      // Resetting the two top corners rounds the post. It has to happen before the outline is
      // drawn; in the snowy style the cap below covers these pixels again.
      img.Set(x, 3, {});
      img.Set(x + 3, 3, {});
    }
    if (style == 1) {
      // The snow takes the row just above the upper rail, so the rail's own light edge at row 6
      // stays visible.
      FillRect(img, 0, 5, 16, 1, ink::White());
      for (int x : {2, 11}) FillRect(img, x, 2, 4, 2, ink::White());
    }
  }
  Outline(img, w.outline);
  return img;
}

Image Sign(const WorldLook& w, int style) {
  // style 0 wood, 1 snowy, 2 stone plaque
  Image img(16, 16);
  // The plaque has no post or arrow, so it is outlined and returned here. Any style other than 1
  // or 2 falls through to the bare wooden sign.
  if (style == 2) {
    FillRect(img, 1, 3, 14, 10, w.capMid);
    FillRect(img, 1, 3, 14, 1, w.capLight);
    FillRect(img, 1, 12, 14, 1, w.capDark);
    FillEllipse(img, 8, 7.5f, 3, 2.6f, Hex("#f0e8d8"));
    img.Set(7, 7, w.outline);
    img.Set(9, 7, w.outline);
    FillRect(img, 7, 9, 3, 1, Hex("#c8c0b0"));
    Outline(img, w.outline);
    return img;
  }
  // The post starts on the board's last row and is drawn first, so the board covers the overlap
  // and no gap can show.
  FillRect(img, 7, 9, 2, 7, w.woodDark);
  FillRect(img, 1, 2, 14, 8, w.woodMid);
  FillRect(img, 1, 2, 14, 1, w.woodLight);
  FillRect(img, 1, 9, 14, 1, w.woodDark);
  // An arrow pointing on towards the goal.
  FillRect(img, 3, 5, 7, 2, w.woodDark);
  // The arrow's head is three columns of height 6, 4 and 2 at x = 10, 11 and 12, each starting a
  // row lower, so it narrows to a point on the right.
  for (int i = 0; i < 3; ++i) FillRect(img, 10 + i, 3 + i, 1, 6 - 2 * i, w.woodDark);
  if (style == 1) FillRect(img, 1, 1, 14, 2, ink::White());
  Outline(img, w.outline);
  return img;
}

// The light balls are smaller and shifted upwards, which leaves shade along the undersides. From
// row 18 down every drawn pixel then turns to shade, giving the cloud an even base; the alpha test
// keeps the empty corners clear.
Image Cloud(Rgba light, Rgba shade, Rgba outline) {
  Image img(48, 24);
  const std::vector<std::tuple<float, float, float>> balls = {{10, 15, 7}, {20, 10, 9}, {31, 11, 8}, {39, 16, 6}};
  for (auto [x, y, r] : balls) FillEllipse(img, x, y, r, r, shade);
  for (auto [x, y, r] : balls) FillEllipse(img, x - 0.5f, y - 1.2f, r - 0.6f, r - 1.0f, light);
  for (int y = 18; y < 24; ++y)
    for (int x = 0; x < 48; ++x)
      if (img.Get(x, y).a) img.Set(x, y, shade);
  Outline(img, outline);
  return img;
}

// Works per column: fx runs from -1 at the left edge to 1 at the right, and top is the height of
// the parabola there. A hill peaks at row 4 and falls to 32 at both edges. A dune peaks at 8 and
// is flatter on the right, where it only falls to 24.8.
Image Hill(Rgba light, Rgba mid, Rgba dark, Rgba outline, bool dune) {
  Image img(48, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 48; ++x) {
      const float fx = (x + 0.5f - 24) / 23.5f;
      const float top = dune ? 8 + 24 * fx * fx * (fx < 0 ? 1.0f : 0.7f) : 4 + 28 * fx * fx;
      if (y + 0.5f < top) continue;
      Rgba c = mid;
      // The light band is tested first, so the crest stays lit even on the shaded side. A hill is
      // dark from column 32 on; a dune has just a thin dark strip beneath the light one, right of
      // its crest.
      if (y + 0.5f < top + 2.5f) c = light;
      else if (fx > 0.35f && !dune) c = dark;
      else if (dune && fx > 0.05f && y + 0.5f < top + 5) c = dark;
      img.Set(x, y, c);
    }
  // These marks are set without checking what is underneath, so the points must lie within the
  // hill's curve or they would float in the air.
  if (!dune)
    for (auto [x, y] : {std::pair{16, 14}, {26, 10}, {22, 20}, {31, 18}}) {
      img.Set(x, y, dark);
      img.Set(x + 1, y, dark);
    }
  Outline(img, outline);
  return img;
}

Image Banner(const WorldLook& w) {
  Image img(32, 48);
  FillRect(img, 6, 2, 20, 2, w.metalMid);
  FillEllipse(img, 6, 3, 1.5f, 1.5f, ink::GoldLight());
  FillEllipse(img, 26, 3, 1.5f, 1.5f, ink::GoldLight());
  const Rgba red = Hex("#b02a3a"), redL = Hex("#e04a5a"), redD = Hex("#6e1424");
  // The fifth point, (16, 34), cuts the notch into the lower edge. The side strips stop at row 37
  // because the notch's edge crosses their inner sides at about row 38.
  FillPolygon(img, {{9, 4}, {23, 4}, {23, 40}, {16, 34}, {9, 40}}, red);
  FillRect(img, 9, 4, 2, 34, redL);
  FillRect(img, 21, 4, 2, 34, redD);
  // Golden brick emblem.
  FillRect(img, 12, 12, 8, 6, ink::GoldMid());
  FillRect(img, 12, 12, 8, 1, ink::GoldLight());
  // The upright joints are offset, x = 16 above the mortar row and x = 14 below it, which makes
  // the gold block read as brickwork.
  FillRect(img, 16, 12, 1, 3, ink::GoldDark());
  FillRect(img, 12, 15, 8, 1, ink::GoldDark());
  FillRect(img, 14, 15, 1, 3, ink::GoldDark());
  FillRect(img, 12, 24, 8, 1, ink::GoldLight());
  Outline(img, w.outline);
  return img;
}

Image Window(const WorldLook& w) {
  Image img(32, 32);
  // Built from back to front: frame, glass set in by 3 px, moon, then the bars. Drawing the glass
  // later would wipe out the bars. The stars come last, at points that miss both bars.
  FillRect(img, 6, 10, 20, 22, w.capMid);
  FillEllipse(img, 16, 10, 10, 8, w.capMid);
  FillRect(img, 9, 11, 14, 21, Hex("#1e2a5a"));
  FillEllipse(img, 16, 11, 7, 6, Hex("#1e2a5a"));
  FillEllipse(img, 19, 10, 2.5f, 2.5f, Hex("#fff4c8"));  // the moon
  FillRect(img, 15, 6, 2, 26, w.capDark);
  FillRect(img, 9, 19, 14, 2, w.capDark);
  for (auto [x, y] : {std::pair{11, 14}, {21, 24}, {12, 27}}) img.Set(x, y, Hex("#c8d4ff"));
  Outline(img, w.outline);
  return img;
}

Image Pillar(const WorldLook& w) {
  Image img(32, 48);
  FillRect(img, 9, 6, 14, 38, w.capMid);
  FillRect(img, 9, 6, 3, 38, w.capLight);
  FillRect(img, 20, 6, 3, 38, w.capDark);
  // Grooves at x = 13, 16 and 19 stay between the light strip, which ends at 11, and the dark one,
  // which starts at 20.
  for (int x = 13; x < 20; x += 3) FillRect(img, x, 8, 1, 34, w.capDark);
  // The capital and the base are drawn over the ends of the shaft, hiding where it and its strips
  // begin and stop.
  FillRect(img, 6, 2, 20, 5, w.capLight);
  FillRect(img, 6, 5, 20, 1, w.capDark);
  FillRect(img, 6, 42, 20, 6, w.capMid);
  FillRect(img, 6, 42, 20, 1, w.capLight);
  Outline(img, w.outline);
  return img;
}

// Registers one picture as a single-frame sheet. The path must match the one Catalogue builds from
// the same name. The pivot is a fraction of the size, always 8 px from the left and the bottom:
// 0.5 and 0.5 for 16x16, 0.25 and about 0.167 for 32x48.
void Deco(Output& out, int world, const std::string& name, const Image& img, const std::string& note) {
  const std::string path = "Sprites/World" + std::to_string(world) + "/" + name;
  out.Sheet(path, img.Width(), img.Height(), 8.0f / img.Width(), 8.0f / img.Height(), {{name, img}}, 1, note);
}

}  // namespace

// The six decoration kinds, in catalogue order, and their sprite names in each world.
std::vector<std::string> DecorationNames(int world) {
  // The position is what counts: slot n is the sprite of decoration_(n + 1), so a world may use a
  // different object in the same slot, such as "window" where others have "cloud". Any number
  // other than 1 to 3 gets the World 4 names.
  switch (world) {
    case 1: return {"bush", "tree", "fence", "sign", "cloud", "hill"};
    case 2: return {"snowbush", "pine", "fence", "sign", "cloud", "snowhill"};
    case 3: return {"rocks", "cactus", "fence", "sign", "cloud", "dune"};
    default: return {"rubble", "banner", "railing", "plaque", "window", "pillar"};
  }
}

// Has to run before WriteCatalogue, which looks these sprites up. Names and drawings are paired
// only by position, so reordering DecorationNames without reordering these calls would save a
// picture under another's name.
void WriteDecorations(Output& out, int world) {
  const WorldLook& w = World(world);
  const auto names = DecorationNames(world);
  switch (world) {
    case 1:
      Deco(out, 1, names[0], Bush(w, false), "bush, 2x1 tiles");
      Deco(out, 1, names[1], Tree(w), "tree, 2x3 tiles");
      Deco(out, 1, names[2], Fence(w, 0), "fence, tiles in a row");
      Deco(out, 1, names[3], Sign(w, 0), "arrow sign");
      Deco(out, 1, names[4], Cloud(ink::White(), Hex("#c8dcf4"), Hex("#5a7aa8")), "cloud, 3x1.5 tiles");
      Deco(out, 1, names[5], Hill(Hex("#a8e07a"), Hex("#78c860"), Hex("#5aa850"), Hex("#2f6a3a"), false), "hill, 3x2 tiles");
      break;
    case 2:
      Deco(out, 2, names[0], Bush(w, true), "snowy bush, 2x1 tiles");
      Deco(out, 2, names[1], Pine(w), "snowy pine, 2x3 tiles");
      Deco(out, 2, names[2], Fence(w, 1), "snowy fence");
      Deco(out, 2, names[3], Sign(w, 1), "snowy arrow sign");
      Deco(out, 2, names[4], Cloud(Hex("#f4f8ff"), Hex("#b8c4dc"), Hex("#5a6a90")), "snow cloud");
      Deco(out, 2, names[5], Hill(ink::White(), Hex("#dceaff"), Hex("#b4c8ec"), Hex("#5a6a90"), false), "snow hill");
      break;
    case 3:
      Deco(out, 3, names[0], Rocks(w), "rocks with dry grass, 2x1 tiles");
      Deco(out, 3, names[1], Cactus(w), "cactus, 2x3 tiles");
      // The same drawing as in World 1; only the wood and outline colours taken from w can make it
      // look different.
      Deco(out, 3, names[2], Fence(w, 0), "weathered fence");
      Deco(out, 3, names[3], Sign(w, 0), "arrow sign");
      Deco(out, 3, names[4], Cloud(Hex("#fffaf0"), Hex("#f0d8c0"), Hex("#a87a5a")), "warm cloud");
      Deco(out, 3, names[5], Hill(w.capLight, w.capMid, w.capDark, w.outline, true), "sand dune");
      break;
    default:
      Deco(out, 4, names[0], Rubble(w), "rubble with a skull, 2x1 tiles");
      Deco(out, 4, names[1], Banner(w), "hanging banner, 2x3 tiles");
      Deco(out, 4, names[2], Fence(w, 2), "iron railing");
      Deco(out, 4, names[3], Sign(w, 2), "stone plaque");
      Deco(out, 4, names[4], Window(w), "arched window with the moon, 2x2 tiles");
      Deco(out, 4, names[5], Pillar(w), "stone pillar, 2x3 tiles");
      break;
  }
}

}  // namespace artgen
