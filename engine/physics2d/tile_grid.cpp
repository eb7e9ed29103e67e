#include "engine/physics2d/tile_grid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace bb::physics {
namespace {

constexpr int kMaxCellsAcross = 2;  // a piece wider or taller than this many cells stays out
// So do pieces farther out than this: there the rounding of points is no longer small beside the
// margin the ray tree keeps around its pieces, and rays should find what they did.
constexpr float kReach = 1e5f;

}  // namespace

void TileGrid::Layout(const std::vector<Leaf>& pieces) {
  Clear();
  auto near = [](const b2AABB& b) {
    return std::fabs(b.lowerBound.x) < kReach && std::fabs(b.lowerBound.y) < kReach &&
           std::fabs(b.upperBound.x) < kReach && std::fabs(b.upperBound.y) < kReach;
  };
  b2AABB bounds;
  bounds.lowerBound.SetZero();
  bounds.upperBound.SetZero();
  std::vector<float> sizes;
  for (const Leaf& p : pieces) {
    if (!near(p.box)) continue;
    if (sizes.empty()) bounds = p.box;
    bounds.Combine(p.box);
    const b2Vec2 e = p.box.upperBound - p.box.lowerBound;
    sizes.push_back(std::max(e.x, e.y));
  }
  if (sizes.empty()) return;
  // Cells the size of a typical piece; a few large ones stay out rather than coarsen them.
  std::nth_element(sizes.begin(), sizes.begin() + std::ptrdiff_t(sizes.size() / 2), sizes.end());
  float cell = std::max(sizes[sizes.size() / 2], 1e-3f);
  const b2Vec2 span = bounds.upperBound - bounds.lowerBound;
  // No more cells than a few per piece: a sparse level gets coarser cells.
  const double budget = 4.0 * double(sizes.size()) + 1024;
  const double cells = (double(span.x) / cell + 1) * (double(span.y) / cell + 1);
  if (cells > budget) cell = float(double(cell) * std::sqrt(cells / budget));
  _cell = cell;
  _inv = 1 / cell;
  _origin = bounds.lowerBound;
  _cols = std::max(1, int(std::ceil(span.x * _inv)) + 1);
  _rows = std::max(1, int(std::ceil(span.y * _inv)) + 1);
  // Wide enough for the rounding of points far from the origin: a ray looks that much farther
  // around its path than the pieces reach.
  const float reach = std::max({std::fabs(bounds.lowerBound.x), std::fabs(bounds.lowerBound.y),
                                std::fabs(bounds.upperBound.x), std::fabs(bounds.upperBound.y), 1.f});
  _margin = std::max(1e-3f * cell, 64 * FLT_EPSILON * reach);
}

bool TileGrid::Fits(const b2AABB& box) const {
  if (_cols == 0) return false;
  const b2Vec2 e = box.upperBound - box.lowerBound;
  auto near = [](float v) { return std::fabs(v) < kReach; };
  return near(box.lowerBound.x) && near(box.lowerBound.y) && near(box.upperBound.x) && near(box.upperBound.y) &&
         e.x <= kMaxCellsAcross * _cell && e.y <= kMaxCellsAcross * _cell;
}

void TileGrid::Clear() {
  _cols = _rows = 0;
  _reach = b2Vec2(0, 0);
  _start.clear();
  _entries.clear();
  _boxes.clear();
  _live = _dead = 0;
}

void TileGrid::Build(const std::vector<Leaf>& pieces) {
  _start.assign(size_t(_cols) * size_t(_rows) + 1, 0);
  b2Vec2 half(0, 0);
  for (const Leaf& p : pieces) {
    ++_start[CellOf(p.box) + 1];
    half = b2Max(half, p.box.GetExtents());
  }
  _reach = half + b2Vec2(_margin, _margin);
  for (size_t i = 1; i < _start.size(); ++i) _start[i] += _start[i - 1];
  _entries.resize(_start.back());
  _fill.assign(_start.begin(), _start.end() - 1);
  for (const Leaf& p : pieces) _entries[_fill[CellOf(p.box)]++] = p;
  _boxes.resize(_entries.size());
  for (size_t i = 0; i < _entries.size(); ++i) _boxes[i] = _entries[i].box;
  _live = pieces.size();
  _dead = 0;
}

void TileGrid::Remove(const b2AABB& box, int slot, uint32_t piece) {
  if (_start.size() < 2) return;
  const size_t cell = CellOf(box);
  for (uint32_t i = _start[cell], end = _start[cell + 1]; i < end; ++i)
    if (_entries[i].slot == slot && _entries[i].piece == piece) {
      _entries[i].slot = -1;
      --_live;
      ++_dead;
      return;
    }
}

}  // namespace bb::physics
