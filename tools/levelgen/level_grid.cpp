/*
 * Keeps a level as one ground height per column plus two layers of cells, and turns the cells into
 * map text. Heights and placed pieces go in first; TileGround then derives the ground pieces from
 * the heights. Tmx writes only the cells, so ground that was never tiled is missing from its
 * output. Cropping comes before tiling, because the edge columns are chosen by the grid's final
 * width.
 */
#include "tools/levelgen/level_grid.h"

namespace levelgen {

LevelGrid::LevelGrid(int width)
    : _width(width), _ground(width, kNoGround), _layer1(width * kMapHeight), _layer2(width * kMapHeight) {}

void LevelGrid::SetGround(int x, int h) {
  if (x >= 0 && x < _width) _ground[x] = h;
}

int LevelGrid::Ground(int x) const { return x >= 0 && x < _width ? _ground[x] : kNoGround; }

// A write outside the map is dropped, so callers may let a piece run over the edge. Any layer
// other than 1 means the second.
void LevelGrid::Set(int x, int y, int g, int layer) {
  if (!Inside(x, y)) return;
  (layer == 1 ? _layer1 : _layer2)[Index(x, y)] = g;
}

int LevelGrid::Get(int x, int y, int layer) const {
  // Outside the map reads the same as an empty cell.
  if (!Inside(x, y)) return 0;
  return (layer == 1 ? _layer1 : _layer2)[Index(x, y)];
}

void LevelGrid::TileGround() {
  for (int x = 0; x < _width; ++x) {
    const int h = _ground[x];
    if (h == kNoGround) continue;
    // The map's own edges count as ground, so the first and last columns have no edge pieces.
    const int left = x == 0 ? h : _ground[x - 1];
    const int right = x == _width - 1 ? h : _ground[x + 1];
    for (int y = -1; y <= h; ++y) {
      if (Get(x, y) != 0) continue;  // something placed into the ground (ice, a belt, a pipe)
      int g = gid::kGroundFill;
      // With h = 3 and a left neighbour at 1, rows 3 and 2 face air and get the corner and the
      // left edge; row 1 gets the inner corner, and the rows below are fill. A column with air on
      // both sides takes the left pieces.
      const bool airLeft = left < y, airRight = right < y;
      if (y == h) {
        g = airLeft ? gid::kGroundTopLeft : airRight ? gid::kGroundTopRight : gid::kGroundTop;
      } else if (airLeft) {
        g = gid::kGroundLeft;
      } else if (airRight) {
        g = gid::kGroundRight;
      } else if (left == y && left < h) {
        g = gid::kInnerTopLeft;
      } else if (right == y && right < h) {
        g = gid::kInnerTopRight;
      }
      Set(x, y, g);
    }
  }
}

// Columns beyond the old width stay empty and without ground.
LevelGrid LevelGrid::Cropped(int width) const {
  LevelGrid out(width);
  for (int x = 0; x < width && x < _width; ++x) {
    out._ground[x] = _ground[x];
    for (int y = -1; y <= kTopY; ++y) {
      out.Set(x, y, Get(x, y, 1), 1);
      out.Set(x, y, Get(x, y, 2), 2);
    }
  }
  return out;
}

// Looks at layer 1 only, so decorations on layer 2 don't count.
int LevelGrid::Count(int g) const {
  int n = 0;
  for (int v : _layer1) n += v == g;
  return n;
}

namespace {

void Csv(std::string& out, const std::vector<int>& cells, int width) {
  for (int r = 0; r < kMapHeight; ++r) {
    for (int x = 0; x < width; ++x) {
      out += std::to_string(cells[r * width + x]);
      // Rows end in a comma too; only the very last cell has none.
      if (x + 1 < width || r + 1 < kMapHeight) out += ',';
    }
    out += '\n';
  }
}

}  // namespace

std::string LevelGrid::Tmx(int world) const {
  const std::string w = std::to_string(_width), h = std::to_string(kMapHeight);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<map version=\"1.8\" tiledversion=\"1.8.2\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" + w +
         "\" height=\"" + h + "\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\" nextlayerid=\"3\" nextobjectid=\"1\">\n";
  out += " <tileset firstgid=\"1\" source=\"../Tilesets/World" + std::to_string(world) + ".tsx\"/>\n";
  const std::vector<int>* layers[] = {&_layer1, &_layer2};
  for (int i = 0; i < 2; ++i) {
    out += " <layer id=\"" + std::to_string(i + 1) + "\" name=\"Tile Layer " + std::to_string(i + 1) + "\" width=\"" + w +
           "\" height=\"" + h + "\">\n  <data encoding=\"csv\">\n";
    Csv(out, *layers[i], _width);
    out += "</data>\n </layer>\n";
  }
  out += "</map>\n";
  return out;
}

}  // namespace levelgen
