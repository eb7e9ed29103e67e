#pragma once
// Internal to the physics world: the pieces of colliders that move (or may), hashed by the cells
// of a fixed grid they overlap, for ray casts. A ray looks at the one or two cells it crosses, so
// its cost does not grow with the number of bodies elsewhere, and a piece that moves within its
// cells is updated in place. Pieces much larger than a cell are for the ray tree instead.
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics2d/segment_stretches.h"
#include "engine/physics2d/tile_grid.h"

namespace bb::physics {

struct CellRange {
  int c0 = 0, r0 = 0, c1 = -1, r1 = -1;
  bool operator==(const CellRange&) const = default;
};

class MoverGrid {
 public:
  static constexpr float kCell = 2;  // world units: bodies about a tile or two across

  MoverGrid();
  bool Fits(const b2AABB& box) const;
  CellRange RangeOf(const b2AABB& box) const;
  void Insert(const CellRange& range, const Leaf& leaf);
  void Remove(const CellRange& range, int slot, uint32_t piece);
  // The same piece, with new bounds, filed under the same cells.
  void Update(const CellRange& range, const Leaf& leaf);
  void Clear();
  size_t size() const { return _count; }

  // Calls fn(leaf) for every piece filed under a cell the segment p1 + t d (t in 0..clip) may
  // touch. A piece may come more than once.
  template <class F>
  void Segment(b2Vec2 p1, b2Vec2 d, const float& clip, F&& fn) const;
  // Calls fn(leaf) for the pieces whose bounds overlap the box, each once.
  template <class F>
  void Box(const b2AABB& box, F&& fn) const {
    if (_count == 0) return;
    const CellRange range = RangeOf(box);
    for (int r = range.r0; r <= range.r1; ++r)
      for (int c = range.c0; c <= range.c1; ++c)
        for (const Entry& e : _buckets[Bucket(c, r)])
          if (e.c == c && e.r == r && e.FirstIn(range) && b2TestOverlap(e.leaf.box, box)) fn(e.leaf);
  }

 private:
  struct Entry {
    Leaf leaf;
    int c, r;    // this cell
    int c0, r0;  // the first of the piece's cells
    // Whether a walk over `range` meets the piece here first: each piece is reported once.
    bool FirstIn(const CellRange& range) const {
      return c == (c0 > range.c0 ? c0 : range.c0) && r == (r0 > range.r0 ? r0 : range.r0);
    }
  };
  size_t Bucket(int c, int r) const {
    uint32_t h = uint32_t(c) * 0x9E3779B1u ^ uint32_t(r) * 0x85EBCA77u;
    return (h ^ (h >> 15)) & _mask;
  }
  void Grow();

  std::vector<std::vector<Entry>> _buckets;
  size_t _mask = 0;
  size_t _count = 0;  // entries
};

template <class F>
void MoverGrid::Segment(b2Vec2 p1, b2Vec2 d, const float& clip, F&& fn) const {
  if (_count == 0) return;
  ForEachSegmentStretch(p1, d, clip, kCell, [&](const b2AABB& box) {
    const CellRange range = RangeOf(box);
    for (int r = range.r0; r <= range.r1; ++r)
      for (int c = range.c0; c <= range.c1; ++c)
        for (const Entry& e : _buckets[Bucket(c, r)])
          if (e.c == c && e.r == r && e.FirstIn(range)) fn(e.leaf);
  });
}

}  // namespace bb::physics
