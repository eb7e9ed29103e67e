#include "engine/physics2d/mover_grid.h"

#include <cfloat>
#include <cmath>

namespace bb::physics {
namespace {

constexpr float kMaxAcross = 2 * MoverGrid::kCell;  // larger pieces go to the ray tree
// Pieces farther out than this go to the ray tree: out there the rounding of points is no longer
// small beside the margin the tree keeps around its pieces, and rays should find what they did.
constexpr float kReach = 1e5f;

constexpr float kFar = 2 * kReach;  // rays are looked up no farther out than this

float Clamp(float v) { return !(v > -kFar) ? -kFar : (v < kFar ? v : kFar); }  // NaN: far out
float Abs(float v) { return v < 0 ? -v : v; }
float Max(float a, float b) { return a > b ? a : b; }
// Any monotonic map of positions to cells will do, as pieces and rays use the same one.
int CellOf(float v) { return int(v * (1 / MoverGrid::kCell) + kFar); }

}  // namespace

MoverGrid::MoverGrid() {
  _buckets.resize(1024);
  _mask = _buckets.size() - 1;
}

bool MoverGrid::Fits(const b2AABB& box) const {
  const b2Vec2 e = box.upperBound - box.lowerBound;
  auto near = [](float v) { return std::fabs(v) < kReach; };
  return e.x <= kMaxAcross && e.y <= kMaxAcross && near(box.lowerBound.x) && near(box.lowerBound.y) &&
         near(box.upperBound.x) && near(box.upperBound.y);
}

CellRange MoverGrid::RangeOf(const b2AABB& box) const {
  // Rays far outside the region pieces may occupy find none there.
  const b2AABB b{b2Vec2(Clamp(box.lowerBound.x), Clamp(box.lowerBound.y)),
                 b2Vec2(Clamp(box.upperBound.x), Clamp(box.upperBound.y))};
  // Cells are looked up this far around a ray and a piece, for the rounding of points far out.
  const float margin = 1e-3f + 64 * FLT_EPSILON * Max(Max(Abs(b.lowerBound.x), Abs(b.lowerBound.y)),
                                                      Max(Abs(b.upperBound.x), Abs(b.upperBound.y)));
  CellRange r{CellOf(b.lowerBound.x - margin), CellOf(b.lowerBound.y - margin), CellOf(b.upperBound.x + margin),
              CellOf(b.upperBound.y + margin)};
  // A long ray crossing the whole region is cut into stretches before it gets here; this only
  // guards against a box no piece could fill.
  if (r.c1 - r.c0 > 64) r.c1 = r.c0 + 64;
  if (r.r1 - r.r0 > 64) r.r1 = r.r0 + 64;
  return r;
}

void MoverGrid::Insert(const CellRange& range, const Leaf& leaf) {
  for (int r = range.r0; r <= range.r1; ++r)
    for (int c = range.c0; c <= range.c1; ++c) {
      _buckets[Bucket(c, r)].push_back({leaf, c, r, range.c0, range.r0});
      ++_count;
    }
  if (_count > 2 * _buckets.size()) Grow();
}

void MoverGrid::Remove(const CellRange& range, int slot, uint32_t piece) {
  for (int r = range.r0; r <= range.r1; ++r)
    for (int c = range.c0; c <= range.c1; ++c) {
      std::vector<Entry>& b = _buckets[Bucket(c, r)];
      for (size_t i = 0; i < b.size(); ++i)
        if (b[i].c == c && b[i].r == r && b[i].leaf.slot == slot && b[i].leaf.piece == piece) {
          b[i] = b.back();
          b.pop_back();
          --_count;
          break;
        }
    }
}

void MoverGrid::Update(const CellRange& range, const Leaf& leaf) {
  for (int r = range.r0; r <= range.r1; ++r)
    for (int c = range.c0; c <= range.c1; ++c)
      for (Entry& e : _buckets[Bucket(c, r)])
        if (e.c == c && e.r == r && e.leaf.slot == leaf.slot && e.leaf.piece == leaf.piece) {
          e.leaf = leaf;
          break;
        }
}

void MoverGrid::Clear() {
  for (auto& b : _buckets) b.clear();
  _count = 0;
}

void MoverGrid::Grow() {
  std::vector<std::vector<Entry>> old;
  old.swap(_buckets);
  _buckets.resize(old.size() * 4);
  _mask = _buckets.size() - 1;
  for (auto& b : old)
    for (const Entry& e : b) _buckets[Bucket(e.c, e.r)].push_back(e);
}

}  // namespace bb::physics
