// The five level backdrops, 480x270 (1.5 views), painted in flat layers from far to near with
// ordered dithering between the bands of each gradient.
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "tools/artgen/draw.h"
#include "tools/artgen/sections.h"
#include "tools/artgen/world.h"

namespace artgen {

namespace {

// Paints five scenes and hands them to the output under fixed sprite names. Each painter starts a
// fresh image, covers it with a dithered gradient, then adds shapes and ridges from far to near;
// nothing is sorted, so the order of calls is the depth order. Ridge gives a skyline that Layer
// fills down to the bottom edge, and the snow and desert painters also call it directly to shade
// or place things. Scattered details come from fixed formulas or constant seeds, so no scene
// depends on another.
constexpr int kW = 480, kH = 270;

// Threshold 0..15 from a tile repeated every 4 pixels; 480 is a multiple of 4, so the pattern also
// runs on across the horizontal wrap.
int Bayer(int x, int y) {
  static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return m[y & 3][x & 3];
}

// Vertical gradient through the given colours, y0..y1, dithered between neighbours.
void Gradient(Image& img, int y0, int y1, const std::vector<Rgba>& stops) {
  // Needs y1 greater than y0 and at least two stops. With four stops over 270 rows, y = 135 gives
  // t = 1.5, so i = 1 and f = 0.5: a mix of the second and third colours.
  for (int y = y0; y < y1; ++y) {
    const float t = static_cast<float>(y - y0) / static_cast<float>(y1 - y0) * (stops.size() - 1);
    // Capped at the last pair so that stops[i + 1] stays inside the list.
    const int i = std::min(static_cast<int>(t), static_cast<int>(stops.size()) - 2);
    const float f = t - i;
    // f sets the share of pixels that take the next colour: at 0.5, 8 beats the thresholds 0 to 7,
    // half of each tile; at 0 none do.
    for (int x = 0; x < kW; ++x) img.Set(x, y, (f * 16 > Bayer(x, y) + 0.5f) ? stops[i + 1] : stops[i]);
  }
}

// A ridge line: sum of sines; the backdrop wraps horizontally, so every frequency is a whole
// number of periods across the width.
float Ridge(int x, const std::vector<std::tuple<float, int, float>>& waves) {
  // The result stays within the sum of the amplitudes. Callers add it to a y coordinate, so a
  // positive value lowers the ridge on screen.
  float h = 0;
  for (auto [amp, periods, phase] : waves) h += amp * std::sin(x * 6.2831853f * periods / kW + phase);
  return h;
}

// Overwrites everything from the ridge to the bottom edge, with the top two rows in the rim
// colour, so whatever belongs behind it must be painted first. Base 150 with amplitudes 18, 9 and
// 4 keeps the crest between rows 119 and 181.
void Layer(Image& img, float base, const std::vector<std::tuple<float, int, float>>& waves, Rgba fill, Rgba rim) {
  for (int x = 0; x < kW; ++x) {
    const int top = static_cast<int>(std::lround(base + Ridge(x, waves)));
    for (int y = std::max(0, top); y < kH; ++y) img.Set(x, y, y < top + 2 ? rim : fill);
  }
}

void Stars(Image& img, int count, int maxY, std::uint32_t seed, Rgba c) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    // x is drawn before y; swapping them or adding a draw moves the stars for a given seed.
    const int x = rng.Range(0, kW - 1), y = rng.Range(0, maxY);
    img.Set(x, y, c);
    // Every seventh star, starting with the first, gets four fainter arms.
    if (i % 7 == 0) {
      img.Set(x + 1, y, WithAlpha(c, 120));
      img.Set(x - 1, y, WithAlpha(c, 120));
      img.Set(x, y + 1, WithAlpha(c, 120));
      img.Set(x, y - 1, WithAlpha(c, 120));
    }
  }
}

// All the shade ellipses go down before any light one, so no ball's shade cuts into its
// neighbour's lit top. The light ones are smaller and shifted up and left, which leaves a shaded
// lower edge.
void SoftCloud(Image& img, float x, float y, float s, Rgba light, Rgba shade) {
  const std::vector<std::tuple<float, float, float>> balls = {{-1.2f, 0.3f, 0.7f}, {0, 0, 1}, {1.1f, 0.2f, 0.8f}, {2.0f, 0.45f, 0.5f}};
  for (auto [dx, dy, r] : balls) FillEllipse(img, x + dx * s, y + dy * s, r * s, r * s * 0.8f, shade);
  for (auto [dx, dy, r] : balls) FillEllipse(img, x + dx * s - 1, y + dy * s - 2, r * s * 0.92f, r * s * 0.7f, light);
  // Flattens the underside by turning light pixels in the lower band to shade; for y = 50 and s =
  // 14 that is rows 57 to 65. The match is by exact colour, so both colours should differ from the
  // sky behind.
  for (int yy = static_cast<int>(y + s * 0.55f); yy < static_cast<int>(y + s * 1.2f); ++yy)
    for (int xx = static_cast<int>(x - 2 * s); xx < static_cast<int>(x + 3 * s); ++xx)
      if (img.Get(xx, yy) == light || img.Get(xx, yy) == shade) img.Set(xx, yy, shade);
}

Image Jungle() {
  Image img(kW, kH);
  Gradient(img, 0, kH, {Hex("#5ab8f0"), Hex("#86d0f4"), Hex("#b8e8f0"), Hex("#e4f6d8")});
  FillEllipse(img, 380, 52, 22, 22, Hex("#fff8d8"));
  FillEllipse(img, 380, 52, 18, 18, Hex("#ffffff"));
  SoftCloud(img, 70, 50, 14, ink::White(), Hex("#d4ecf8"));
  SoftCloud(img, 250, 30, 10, ink::White(), Hex("#d4ecf8"));
  SoftCloud(img, 440, 90, 9, ink::White(), Hex("#d4ecf8"));
  Layer(img, 150, {{18, 2, 0.3f}, {9, 5, 1.2f}, {4, 11, 2.0f}}, Hex("#8cc8c0"), Hex("#a4d8cc"));
  Layer(img, 180, {{14, 3, 2.1f}, {6, 7, 0.4f}, {3, 17, 1.0f}}, Hex("#5aa880"), Hex("#72bc8c"));
  // Mid canopy: rows of round treetops.
  for (int i = 0; i < 24; ++i) {
    const float x = i * 20.0f + 6 * std::sin(i * 1.7f);
    const float y = 205 + 8 * std::sin(i * 2.3f);
    FillEllipse(img, x, y, 16, 13, Hex("#2f8a4c"));
    FillEllipse(img, x - 3, y - 4, 10, 7, Hex("#44a458"));
  }
  // Same green as the treetops, closing the gaps between and below them into one mass.
  FillRect(img, 0, 215, kW, kH - 215, Hex("#2f8a4c"));
  Layer(img, 238, {{6, 4, 0.0f}, {3, 13, 1.5f}}, Hex("#1e6a3c"), Hex("#2f8a4c"));
  // Hanging vines and leaves from the top edge, near layer.
  for (int i = 0; i < 12; ++i) {
    const int x = 20 + i * 40 + (i % 3) * 7;
    // Lengths run from 30 to 79 rows in a scattered but repeatable order: 30, 67, 54 for the first
    // three.
    const int len = 30 + (i * 37) % 50;
    for (int y = 0; y < len; ++y) img.Set(x + static_cast<int>(2 * std::sin(y * 0.15f)), y, Hex("#2c7a40"));
    for (int y = 8; y < len; y += 9) {
      // Must repeat the vine's own sway formula, or the leaves come off the stem. Rows 8, 17 and
      // 26 give y / 9 = 0, 1, 2, so the sides alternate.
      const int lx = x + static_cast<int>(2 * std::sin(y * 0.15f));
      FillEllipse(img, lx + ((y / 9) % 2 ? 3.0f : -3.0f), y, 3, 1.8f, Hex("#3a9a50"));
    }
  }
  // Painted last to cover the tops of the vines. The sixteenth clump is centred at 480 and the
  // first at 0, so they meet as one across the wrap.
  for (int i = 0; i < 16; ++i) FillEllipse(img, i * 32.0f, -4, 22, 12, Hex("#1e6a3c"));
  return img;
}

Image Cave() {
  Image img(kW, kH);
  Gradient(img, 0, kH, {Hex("#1a1226"), Hex("#2a1c36"), Hex("#3a2840"), Hex("#2a1c30")});
  Layer(img, 170, {{22, 3, 0.5f}, {10, 8, 1.4f}, {5, 19, 2.2f}}, Hex("#3e2e4e"), Hex("#4e3a5e"));
  Layer(img, 215, {{12, 4, 2.5f}, {6, 11, 0.7f}}, Hex("#2c2038"), Hex("#3c2c48"));
  // Stalactites (top) and stalagmites (bottom) on two depths.
  Rng rng(5);
  // The far, paler depth is painted first. Both depths share one generator, so an extra draw in
  // the loop shifts every later spike. A height draw of 70 gives 56 rows on the far depth and 84
  // on the near one.
  for (int layer = 0; layer < 2; ++layer) {
    const Rgba c = layer ? Hex("#22182e") : Hex("#342646");
    const Rgba rim = layer ? Hex("#3a2a4c") : Hex("#4a3a5e");
    for (int i = 0; i < 18; ++i) {
      const float x = rng.Range(0, kW);
      const float w = rng.Range(6, 16) * (layer ? 1.3f : 1.0f);
      const float h = rng.Range(20, 70) * (layer ? 1.2f : 0.8f);
      FillPolygon(img, {{x - w, 0}, {x + w, 0}, {x, h}}, c);
      Line(img, static_cast<int>(x - w * 0.5f), 0, static_cast<int>(x), static_cast<int>(h), rim);
      if (i % 2 == 0) FillPolygon(img, {{x - w * 0.8f, kH}, {x + w * 0.8f, kH}, {x + 3, kH - h * 0.6f}}, c);
    }
    // The near strip is thinner than the far one, so rows 6 to 9 of the far roof still show
    // between the near spikes.
    FillRect(img, 0, 0, kW, layer ? 6 : 10, c);
  }
  // Glowing crystals on the far ridge, above the ground's band: lower, seen through a pit, they
  // passed for a floor.
  for (int i = 0; i < 9; ++i) {
    const float x = 30 + i * 52.0f + (i % 2) * 13;
    const float y = 184 + (i % 3) * 8;
    FillEllipse(img, x, y, 11, 8, WithAlpha(Hex("#6af0ff"), 40));
    FillPolygon(img, {{x - 3, y + 6}, {x, y - 10}, {x + 3, y + 6}}, Hex("#5ad8f0"));
    FillPolygon(img, {{x + 2, y + 6}, {x + 6, y - 4}, {x + 8, y + 6}}, Hex("#3aa8d0"));
    Line(img, static_cast<int>(x) - 1, static_cast<int>(y) + 4, static_cast<int>(x), static_cast<int>(y) - 7, Hex("#d8fcff"));
  }
  Stars(img, 40, 160, 9, WithAlpha(Hex("#c8a0ff"), 160));  // motes in the dark
  return img;
}

Image Snow() {
  Image img(kW, kH);
  Gradient(img, 0, kH, {Hex("#6a9ce0"), Hex("#9cc0f0"), Hex("#cce0fa"), Hex("#f0f6ff")});
  SoftCloud(img, 120, 40, 12, Hex("#f8fbff"), Hex("#d4e2f6"));
  SoftCloud(img, 360, 60, 10, Hex("#f8fbff"), Hex("#d4e2f6"));
  // Far mountains with snow caps.
  for (int x = 0; x < kW; ++x) {
    const int top = static_cast<int>(120 + Ridge(x, {{40, 3, 0.2f}, {18, 7, 1.1f}, {6, 17, 0.5f}}));
    for (int y = top; y < kH; ++y) {
      // A positive difference means the crest drops towards the right, and that column gets the
      // darker blue. These wave lists must match the one that sets top, or the shading no longer
      // follows the crest.
      const float slope = Ridge(x + 1, {{40, 3, 0.2f}, {18, 7, 1.1f}, {6, 17, 0.5f}}) -
                          Ridge(x, {{40, 3, 0.2f}, {18, 7, 1.1f}, {6, 17, 0.5f}});
      Rgba c = slope > 0 ? Hex("#7894c4") : Hex("#8eaad4");
      if (y < top + 14 + static_cast<int>(4 * std::sin(x * 0.3f))) c = Hex("#f4f8ff");
      img.Set(x, y, c);
    }
  }
  Layer(img, 200, {{12, 4, 1.3f}, {5, 9, 0.2f}}, Hex("#c8daf4"), Hex("#e8f0fc"));
  // Pine silhouettes on the near slope.
  for (int i = 0; i < 20; ++i) {
    const float x = i * 25.0f + 8 * std::sin(i * 1.3f);
    const float base = 222 + 6 * std::sin(i * 0.9f);
    const float h = 26 + (i * 13) % 18;
    FillPolygon(img, {{x, base - h}, {x + h * 0.35f, base}, {x - h * 0.35f, base}}, Hex("#4a6a9a"));
    // The snow tip shares the tree's apex and stays inside its outline: at h = 40 its left corner
    // is 4.8 pixels out, where the tree is 5.6 wide on that side.
    FillPolygon(img, {{x, base - h}, {x - h * 0.12f, base - h * 0.6f}, {x + h * 0.1f, base - h * 0.65f}}, Hex("#f4f8ff"));
  }
  Layer(img, 236, {{5, 5, 0.5f}, {3, 12, 2.0f}}, Hex("#e8f0fc"), ink::White());
  Stars(img, 160, kH, 21, ink::White());  // snowflakes
  return img;
}

Image Desert() {
  Image img(kW, kH);
  Gradient(img, 0, kH, {Hex("#f08a5a"), Hex("#f8b070"), Hex("#fcd890"), Hex("#fff0c0")});
  FillEllipse(img, 240, 120, 38, 38, Hex("#fff4c8"));
  FillEllipse(img, 240, 120, 32, 32, Hex("#fffbe8"));
  // Flat-topped mesas far away.
  for (int x = 0; x < kW; ++x) {
    // Repeats every 160 pixels, three times across the width, so the mesa cut by the left edge
    // continues at the right one.
    const float m = std::fmod(x + 30.0f, 160.0f);
    int top = 250;
    // Flat at row 150 for m from 27 to 83, then 4 rows down per pixel, reaching 174 at m = 21 and
    // 89. Columns left at 250 are hidden by the dunes painted next.
    if (m > 20 && m < 90) top = 150 + static_cast<int>(std::abs(m - 55) > 28 ? (std::abs(m - 55) - 28) * 4 : 0);
    for (int y = top; y < kH; ++y) img.Set(x, y, y < top + 3 ? Hex("#e89a6a") : Hex("#d07a5a"));
  }
  Layer(img, 200, {{10, 2, 0.4f}, {6, 5, 1.7f}}, Hex("#e8b070"), Hex("#f4c888"));
  Layer(img, 228, {{9, 3, 2.2f}, {4, 8, 0.3f}}, Hex("#f0c47a"), Hex("#fcdca0"));
  // A few cacti on the near dune.
  for (int i = 0; i < 6; ++i) {
    const int x = 40 + i * 80 + (i % 2) * 17;
    // Uses the waves of the dune based at 228, so each foot sits about 4 rows below that crest;
    // change both lists together.
    const int base = 232 + static_cast<int>(Ridge(x, {{9, 3, 2.2f}, {4, 8, 0.3f}}));
    FillRect(img, x, base - 24, 5, 24, Hex("#b07a50"));
    FillRect(img, x - 6, base - 16, 6, 3, Hex("#b07a50"));
    FillRect(img, x - 6, base - 22, 3, 8, Hex("#b07a50"));
    FillRect(img, x + 5, base - 12, 5, 3, Hex("#b07a50"));
    FillRect(img, x + 8, base - 18, 3, 8, Hex("#b07a50"));
  }
  Layer(img, 250, {{4, 4, 1.0f}}, Hex("#f8d898"), Hex("#fff0c0"));
  return img;
}

Image CastleBackdrop() {
  Image img(kW, kH);
  Gradient(img, 0, kH, {Hex("#0e1030"), Hex("#1c1e4a"), Hex("#2e2a5e"), Hex("#4a3a6a")});
  Stars(img, 120, 150, 33, Hex("#e8e8ff"));
  FillEllipse(img, 90, 60, 20, 20, Hex("#fff6d8"));
  // Cuts the moon with a flat disc in the gradient's second colour, close to the dithered sky at
  // that height.
  FillEllipse(img, 98, 54, 17, 17, Hex("#1c1e4a"));  // crescent
  // Far towers with lit windows.
  Rng rng(12);
  for (int i = 0; i < 9; ++i) {
    const int x = i * 56 + rng.Range(0, 16);
    const int w = rng.Range(18, 30), top = rng.Range(100, 150);
    FillRect(img, x, top, w, kH - top, Hex("#2a2448"));
    FillPolygon(img, {{x - 3.0f, static_cast<float>(top)}, {x + w / 2.0f, top - 26.0f}, {x + w + 3.0f, static_cast<float>(top)}}, Hex("#2a2448"));
    // One draw per window row, so a tower's height changes how many draws it uses and thereby all
    // later towers. A top of 100 gives rows 110, 132, 154, 176 and 198, the last hidden by the
    // near wall.
    for (int wy = top + 10; wy < 210; wy += 22)
      if (rng.Range(0, 2)) FillRect(img, x + w / 2 - 2, wy, 4, 6, Hex("#f8c860"));
  }
  // Near wall with arches and torches.
  FillRect(img, 0, 190, kW, kH - 190, Hex("#3c3650"));
  for (int x = 0; x < kW; x += 8) FillRect(img, x, 184, 5, 6, Hex("#3c3650"));
  // Every other course shifts its joints by 8, half a brick: y = 196 starts at 0, y = 204 at 8.
  for (int y = 196; y < kH; y += 8)
    for (int x = ((y / 8) % 2) * 8; x < kW; x += 16) FillRect(img, x, y, 1, 7, Hex("#2e2840"));
  for (int y = 196; y < kH; y += 8) FillRect(img, 0, y, kW, 1, Hex("#2e2840"));
  for (int i = 0; i < 6; ++i) {
    const int cx = 40 + i * 80;
    // Painted after the mortar so that no brick lines cross the dark opening.
    FillRect(img, cx - 14, 214, 28, kH - 214, Hex("#16122a"));
    FillEllipse(img, cx, 214, 14, 12, Hex("#16122a"));
    const int tx = cx + 40;
    // The translucent glow goes first, so the stick and flame stay at full strength on top of it.
    FillEllipse(img, tx, 206, 9, 9, WithAlpha(Hex("#ff9a3a"), 60));
    FillRect(img, tx - 1, 206, 3, 10, Hex("#6a4a3a"));
    FillEllipse(img, tx, 203, 2.5f, 3.5f, Hex("#ff8a2a"));
    FillEllipse(img, tx, 204, 1.2f, 2, Hex("#ffe070"));
  }
  return img;
}

}  // namespace

void WriteBackdrops(Output& out) {
  out.Sprite("Sprites/Backgrounds/jungle", Jungle(), "jungle backdrop 480x270, wraps horizontally");
  out.Sprite("Sprites/Backgrounds/cave", Cave(), "cave backdrop 480x270");
  out.Sprite("Sprites/Backgrounds/snow", Snow(), "snow backdrop 480x270, wraps horizontally");
  out.Sprite("Sprites/Backgrounds/desert", Desert(), "desert backdrop 480x270");
  out.Sprite("Sprites/Backgrounds/castle", CastleBackdrop(), "castle backdrop 480x270");
}

}  // namespace artgen
