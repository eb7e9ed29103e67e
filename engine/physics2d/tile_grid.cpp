#include "engine/physics2d/tile_grid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace bb::physics {
namespace {

constexpr int kMaxCellsAcross = 4;  // a piece wider or taller than this many cells stays out

}  // namespace

void TileGrid::Layout(const std::vector<Leaf>& pieces) {
  Clear();
  if (pieces.empty()) return;
  b2AABB bounds = pieces.front().box;
  double size = 0;
  for (const Leaf& p : pieces) {
    bounds.Combine(p.box);
    const b2Vec2 e = p.box.upperBound - p.box.lowerBound;
    size += std::max(e.x, e.y);
  }
  float cell = std::max(float(size / double(pieces.size())), 1e-3f);
  const b2Vec2 span = bounds.upperBound - bounds.lowerBound;
  // No more cells than a few per piece: a sparse level gets coarser cells.
  const double budget = 4.0 * double(pieces.size()) + 1024;
  const double cells = (double(span.x) / cell + 1) * (double(span.y) / cell + 1);
  if (cells > budget) cell = float(double(cell) * std::sqrt(cells / budget));
  _cell = cell;
  _inv = 1 / cell;
  _origin = bounds.lowerBound;
  _cols = std::max(1, int(std::ceil(span.x * _inv)) + 1);
  _rows = std::max(1, int(std::ceil(span.y * _inv)) + 1);
  // Wide enough for the rounding of points far from the origin: a piece is filed under every
  // cell its bounds come this close to, and a ray looks that much around its path.
  const float reach = std::max({std::fabs(bounds.lowerBound.x), std::fabs(bounds.lowerBound.y),
                                std::fabs(bounds.upperBound.x), std::fabs(bounds.upperBound.y), 1.f});
  _margin = std::max(1e-3f * cell, 64 * FLT_EPSILON * reach);
}

bool TileGrid::Fits(const b2AABB& box) const {
  if (_cols == 0) return false;
  const b2Vec2 e = box.upperBound - box.lowerBound;
  return std::isfinite(e.x) && std::isfinite(e.y) && e.x <= kMaxCellsAcross * _cell && e.y <= kMaxCellsAcross * _cell;
}

void TileGrid::Clear() {
  _cols = _rows = 0;
  _start.clear();
  _entries.clear();
  _live = _dead = 0;
}

void TileGrid::Build(const std::vector<Leaf>& pieces) {
  _start.assign(size_t(_cols) * size_t(_rows) + 1, 0);
  for (const Leaf& p : pieces) Cells(p.box, [&](size_t cell) { ++_start[cell + 1]; });
  for (size_t i = 1; i < _start.size(); ++i) _start[i] += _start[i - 1];
  _entries.resize(_start.back());
  _fill.assign(_start.begin(), _start.end() - 1);
  for (const Leaf& p : pieces) Cells(p.box, [&](size_t cell) { _entries[_fill[cell]++] = p; });
  _live = pieces.size();
  _dead = 0;
}

void TileGrid::Remove(const b2AABB& box, int slot, uint32_t piece) {
  if (_start.empty()) return;
  bool found = false;
  Cells(box, [&](size_t cell) {
    for (uint32_t i = _start[cell], end = _start[cell + 1]; i < end; ++i)
      if (_entries[i].slot == slot && _entries[i].piece == piece) {
        _entries[i].slot = -1;
        found = true;
      }
  });
  if (found) {
    --_live;
    ++_dead;
  }
}

}  // namespace bb::physics
