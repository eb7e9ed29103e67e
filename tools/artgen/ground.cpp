/*
 * Paints 16-pixel-wide ground cells for a WorldLook from a yes/no solidity function. DrawGround
 * measures how far the solid ground reaches in four directions from each solid pixel and picks
 * outline, surface band, shadow or fill from those distances. CapDepth and CapColor shape the
 * band, and FillColor supplies the inner texture, which repeats every 16 pixels both ways. Nothing
 * is kept between calls, so the same look and mask give the same picture.
 */
#include "tools/artgen/ground.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace artgen {

namespace {

// Patches run over the tile edge: row 5 ends in 'l' and starts with 'lll', so neighbours join
// without a seam. FillColor indexes 0 to 15 both ways, so keep 16 rows of 16.
const std::vector<std::string> kDirt = {
    "mmmmmmmmmmmmmmmm", "mmmdmmmmmmmmlmmm", "mmmmmmmmmmmlllmm", "mmmmmmdmmmmmddmm",
    "mllmmmmmmmmmmmmm", "llldmmmmmmdmmmml", "dddmmmmmmmmmmmmd", "mmmmmmmmlmmmmmdm",
    "mmmmdmmmmmmmmmmm", "mmmmmmmmmmmmmmmm", "mmmmmmmmmmmdmmmm", "mmdmmmmllmmmmmmm",
    "mmmmmmllldmmmmmm", "mmmmmmmddmmmmmlm", "mmmmmmmmmmmmmmmm", "mmmmmmmmmmdmmmmm",
};


Rgba FromCode(const WorldLook& w, char c) {
  switch (c) {
    case 'l': return w.fillLight;
    case 'd': return w.fillDark;
    case 'D': return w.fillDeep;
    default: return w.fillMid;
  }
}

// Depth of the surface band below the outline, per column; drips make grass and snow hang.
int CapDepth(const WorldLook& w, int x) {
  static const std::array<int, 16> grass{4, 5, 5, 4, 3, 4, 5, 6, 5, 4, 4, 5, 4, 3, 4, 5};
  static const std::array<int, 16> snow{5, 6, 6, 5, 4, 5, 7, 7, 6, 5, 5, 6, 5, 4, 5, 6};
  static const std::array<int, 16> sand{3, 3, 4, 4, 4, 3, 3, 3, 4, 4, 3, 3, 3, 4, 4, 3};
  const int i = x & 15;
  switch (w.cap) {
    case CapStyle::Grass: return grass[static_cast<std::size_t>(i)];
    case CapStyle::Snow: return snow[static_cast<std::size_t>(i)];
    case CapStyle::Sand: return sand[static_cast<std::size_t>(i)];
    case CapStyle::Stone: return 4;
  }
  return 4;
}

// The order of the tests matters: the dark bottom and light top rows win over the style details.
// Grass column 7 gets a light spot at row 2, since 7 * 7 + 2 * 3 = 55 is a multiple of 11.
Rgba CapColor(const WorldLook& w, int x, int depthInBand, int depth) {
  // depthInBand: 1 right under the outline .. depth at the bottom of the band.
  if (depthInBand == depth) return w.capDark;
  if (depthInBand == 1) return w.capLight;
  if (w.cap == CapStyle::Grass && ((x * 7 + depthInBand * 3) % 11 == 0)) return w.capLight;
  if (w.cap == CapStyle::Snow && depthInBand == depth - 1 && (x % 3 == 0)) return w.capDark;
  if (w.cap == CapStyle::Stone && depthInBand == 2) return w.capLight;
  return w.capMid;
}

}  // namespace

Rgba FillColor(const WorldLook& w, int x, int y) {
  // Folds any coordinate into the cell, -1 to 15 and 16 to 0, so the lower half of a 32-row slope
  // continues the texture.
  x &= 15;
  y &= 15;
  switch (w.fill) {
    case FillStyle::Dirt: return FromCode(w, kDirt[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    case FillStyle::Rock: {
      // Frozen cobbles: a Voronoi pattern on a torus, so the texture wraps at 16 pixels.
      static const std::array<std::pair<float, float>, 5> seeds{
          {{3.0f, 3.5f}, {11.0f, 2.0f}, {7.5f, 9.0f}, {1.5f, 12.5f}, {13.5f, 11.0f}}};
      float d1 = 1e9f, d2 = 1e9f, sx = 0, sy = 0;
      // Each seed is tried at nine places, 16 pixels apart. Pixel 0 thus sees the seed at 13.5
      // also at -2.5, and cobbles run on across the edge.
      for (const auto& [px, py] : seeds)
        for (int oy = -16; oy <= 16; oy += 16)
          for (int ox = -16; ox <= 16; ox += 16) {
            const float dx = x + 0.5f - (px + ox), dy = y + 0.5f - (py + oy);
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < d1) {
              d2 = d1;
              d1 = d;
              sx = dx;
              sy = dy;
            } else if (d < d2) {
              d2 = d;
            }
          }
      // The two distances are nearly equal at the border between cobbles: a gap under 1 is the
      // joint, under 1.9 the rim. y grows downward, so negative sy is the upper, lit side.
      if (d2 - d1 < 1.0f) return w.fillDeep;
      if (d2 - d1 < 1.9f) return (sy > 0 || sx > 1) ? w.fillDark : w.fillMid;
      if (sy < -1.5f && sx < 1.0f) return w.fillLight;
      return (Hash(x, y, 5) % 17 == 0) ? w.fillLight : w.fillMid;
    }
    case FillStyle::Strata: {
      // One sine period spans 16 columns and rounds to -1, 0 or 1, so the layers wave by a pixel
      // and still meet at the tile edges.
      const int wave = static_cast<int>(std::lround(1.4 * std::sin(x * 6.2831853 / 16.0)));
      const int b = (y + wave + 16) & 15;
      if (b == 5 || b == 13) return w.fillDark;
      if (b == 6 || b == 7 || b == 8) return (Hash(x, y, 7) % 9 == 0) ? w.fillMid : w.fillLight;
      if (b == 14) return w.fillMid;
      return (Hash(x, y, 3) % 13 == 0) ? w.fillDark : w.fillMid;
    }
    case FillStyle::Masonry: {
      const int row = y / 4;
      const int yy = y % 4;
      const int shift = (row % 2) * 4;
      const int xx = (x + shift) & 7;
      if (yy == 3 || xx == 7) return w.fillDeep;
      // A brick cut by the tile edge must keep one shade. In row 1, x = 12 to 15 maps to 0 to 3
      // and x = 0 to 3 maps to 4 to 7, so both halves are brick 2.
      const int brick = ((x + shift) & 15) / 8 + row * 2;
      const bool dark = Hash(brick, row, 11) % 3 == 0;
      if (yy == 0) return dark ? w.fillMid : w.fillLight;
      if (xx == 6 || yy == 2) return dark ? w.fillDark : w.fillMid;
      return dark ? w.fillDark : w.fillMid;
    }
  }
  return w.fillMid;
}

Image DrawGround(const WorldLook& w, const SolidFn& solid0, int height, bool roundCorners, InnerCorner inner) {
  auto solid = [&](int x, int y) {
    if (!solid0(x, y)) return false;
    if (!roundCorners) return true;
    const bool up = solid0(x, y - 1), down = solid0(x, y + 1), left = solid0(x - 1, y), right = solid0(x + 1, y);
    // The neighbours are asked through solid0, not through this lambda, so each corner loses one
    // pixel and the rounding does not eat further in.
    if ((!up && !left) || (!up && !right) || (!down && !left) || (!down && !right)) return false;
    return true;
  };
  auto run = [&](int x, int y, int dx, int dy) {
    // The count includes the pixel itself and stops at 12, just above the largest distance
    // compared below, snow depth 7 + 4 = 11. A deeper band needs a higher limit.
    int k = 1;
    while (k < 12 && solid(x + dx * k, y + dy * k)) ++k;
    return k;  // 1 means the neighbour is air
  };
  Image img(16, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (!solid(x, y)) continue;
      const int du = run(x, y, 0, -1), dd = run(x, y, 0, 1), dl = run(x, y, -1, 0), dr = run(x, y, 1, 0);
      const int depth = CapDepth(w, x);
      Rgba c = FillColor(w, x, y);
      bool band = false;
      // The first match wins, from the outside in. In a grass column of depth 4 away from other
      // edges, du 1 is outline, 2 to 5 the band, 6 its shadow, and more is fill.
      if (du == 1 || dd == 1 || dl == 1 || dr == 1) {
        c = w.outline;
        band = true;
      } else if (du <= depth + 1) {
        c = CapColor(w, x, du - 1, depth);
        band = true;
      } else if (du == depth + 2 && w.cap != CapStyle::Stone) {
        c = w.fillDark;  // the shadow the surface layer casts
        band = true;
      } else if ((dl == 2 || dr == 2) && du <= depth + 4) {
        c = w.capDark;  // the surface layer wraps a little way down a cliff edge
        band = true;
      } else if (dl == 2) {
        c = w.fillLight;
      } else if (dr == 2 || dd == 2) {
        c = w.fillDark;
      } else if (dd == 3 && w.fill != FillStyle::Masonry) {
        c = w.fillDeep;
      }
      if (y >= 16 && !band) continue;  // below a slope only the band is drawn
      img.Set(x, y, c);
    }
  }
  if (inner != InnerCorner::None) {
    // The surface of the lower ground runs into the foot of the wall: continue its band two
    // pixels in and close it with the joint of the two outlines.
    for (int i = 0; i < 2; ++i) {
      const int x = inner == InnerCorner::TopLeft ? i : 15 - i;
      const int depth = CapDepth(w, x);
      img.Set(x, 0, w.outline);
      for (int y = 1; y <= depth; ++y) img.Set(x, y, CapColor(w, x, y, depth));
      if (w.cap != CapStyle::Stone) img.Set(x, depth + 1, w.fillDark);
    }
    const int edge = inner == InnerCorner::TopLeft ? 2 : 13;
    for (int y = 0; y <= CapDepth(w, edge) - 1; ++y) img.Set(edge, y, w.capDark);
  }
  return img;
}

}  // namespace artgen
