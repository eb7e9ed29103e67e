/*
 * Turns ellipses, lines and polygons into single pixels and blends each one into an Image.
 * Ellipses and polygons take float coordinates and decide by the pixel's centre, x + 0.5 and y +
 * 0.5, while Line steps between whole pixels. Nothing is clipped here, so coordinates beyond the
 * image reach Blend as they are.
 */
#include "tools/artgen/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace artgen {

// A point exactly on the rim counts as inside. rx and ry are divisors, so neither may be zero.
bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float ex = (x - cx) / rx, ey = (y - cy) / ry;
  return ex * ex + ey * ey <= 1.0f;
}

void FillEllipse(Image& img, float cx, float cy, float rx, float ry, Rgba c) {
  for (int y = static_cast<int>(cy - ry - 1); y <= static_cast<int>(cy + ry + 1); ++y)
    for (int x = static_cast<int>(cx - rx - 1); x <= static_cast<int>(cx + rx + 1); ++x)
      if (InEllipse(x + 0.5f, y + 0.5f, cx, cy, rx, ry)) img.Blend(x, y, c);
}

void ShadedEllipse(Image& img, float cx, float cy, float rx, float ry, Rgba light, Rgba mid, Rgba dark) {
  for (int y = static_cast<int>(cy - ry - 1); y <= static_cast<int>(cy + ry + 1); ++y)
    for (int x = static_cast<int>(cx - rx - 1); x <= static_cast<int>(cx + rx + 1); ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      if (!InEllipse(px, py, cx, cy, rx, ry)) continue;
      // How far the pixel sits towards the light, measured on an inset ellipse.
      const bool inner = InEllipse(px + std::min(1.6f, rx * 0.3f), py + std::min(1.6f, ry * 0.3f), cx, cy, rx, ry);
      const bool lit = !InEllipse(px - std::min(1.4f, rx * 0.25f), py - std::min(1.4f, ry * 0.25f), cx, cy, rx, ry);
      Rgba c = mid;
      if (!inner) c = light;
      if (lit) c = dark;
      img.Blend(x, y, c);
    }
}

void Line(Image& img, int x0, int y0, int x1, int y1, Rgba c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    img.Blend(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    // Both tests must use the error from before this step, so that one pass can move diagonally.
    // From (0,0) to (2,1), err starts at 1 and the pixels are (0,0), (1,1), (2,1).
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void FillPolygon(Image& img, const std::vector<std::pair<float, float>>& pts, Rgba c) {
  if (pts.size() < 3) return;
  float minY = pts[0].second, maxY = pts[0].second;
  for (const auto& p : pts) {
    minY = std::min(minY, p.second);
    maxY = std::max(maxY, p.second);
  }
  for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
    const float py = y + 0.5f;
    std::vector<float> xs;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const auto& a = pts[i];
      const auto& b = pts[(i + 1) % pts.size()];
      // Half-open in y: a vertex exactly on the scanline is counted once for an edge passing
      // through it, and a horizontal edge never matches, so the division below cannot be by zero.
      if ((a.second <= py && b.second > py) || (b.second <= py && a.second > py))
        xs.push_back(a.first + (py - a.second) / (b.second - a.second) * (b.first - a.first));
    }
    std::sort(xs.begin(), xs.end());
    // Crossings are filled in pairs, the even-odd rule. Spans are half-open too: from 2.0 to 5.0
    // fills x = 2, 3 and 4, so shapes sharing an edge do not blend it twice.
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = static_cast<int>(std::ceil(xs[i] - 0.5f)); x < static_cast<int>(std::ceil(xs[i + 1] - 0.5f)); ++x)
        img.Blend(x, y, c);
  }
}

void FillRect(Image& img, int x, int y, int w, int h, Rgba c) { img.FillRect(x, y, w, h, c); }

}  // namespace artgen
