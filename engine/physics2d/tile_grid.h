#pragma once
// Internal to the physics world: the pieces of colliders that stand still (no body, never moved
// since they were placed), bucketed in a uniform grid for ray casts. A level's tiles are most of
// its colliders; a ray looks at the few cells it crosses in one packed array instead of walking a
// deep tree, and the bodies moving about do not crowd it. Each piece is filed once, under the cell
// of its centre, and a ray looks as far around its path as the largest piece reaches out. Built
// in one go; removals leave holes until the next build.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics2d/segment_stretches.h"

namespace bb {
class Collider2D;
class GameObject;
}

namespace bb::physics {

// What a query needs first about an entry (a piece in a tree or in the grid), kept small and in
// one array: most entries a ray or box visits are rejected on this alone.
struct Leaf {
  b2AABB box;  // exact bounds of the piece; for an axis-aligned box, the shape itself
  uint64_t serial = 0;
  const GameObject* object = nullptr;  // for the layer, read at query time
  Collider2D* collider = nullptr;
  int slot = -1;                       // -1: removed from the grid
  uint32_t piece = 0;
  bool isBox = false;
  bool onePiece = true;  // the only piece of its collider
};

// b2TestOverlap(a, b) as one expression without branches, for loops over many boxes of which
// most miss, unpredictably.
inline bool Overlaps(const b2AABB& a, const b2AABB& b) {
  return !((b.lowerBound.x - a.upperBound.x > 0.0f) | (b.lowerBound.y - a.upperBound.y > 0.0f) |
           (a.lowerBound.x - b.upperBound.x > 0.0f) | (a.lowerBound.y - b.upperBound.y > 0.0f));
}

class TileGrid {
 public:
  // Picks a cell size for these pieces (their typical size, coarser when the area is sparse).
  void Layout(const std::vector<Leaf>& pieces);
  // Whether a piece is small enough for the chosen cells; larger ones stay out.
  bool Fits(const b2AABB& box) const;
  // Fills the grid with `pieces` (all of which fit), replacing what it held.
  void Build(const std::vector<Leaf>& pieces);
  void Clear();
  // Marks the entries of one piece removed.
  void Remove(const b2AABB& box, int slot, uint32_t piece);

  bool empty() const { return _live == 0; }
  size_t live() const { return _live; }
  size_t dead() const { return _dead; }

  // Calls fn(entry) for the live entries in every cell the segment p1 + t d (t in 0..clip) may
  // touch; `clip` may shrink while the walk goes on. An entry may come more than once.
  template <class F>
  void Segment(b2Vec2 p1, b2Vec2 d, const float& clip, F&& fn) const;
  // Calls fn(entry) for the live entries whose bounds overlap the box, each once.
  template <class F>
  void Box(const b2AABB& box, F&& fn) const {
    Cells(box, [&](uint32_t begin, uint32_t end) {
      for (uint32_t i = begin; i < end; ++i)
        if (Overlaps(_boxes[i], box) && _entries[i].slot >= 0) fn(_entries[i]);
    });
  }

 private:
  int Col(float x) const;
  int Row(float y) const;
  size_t CellOf(const b2AABB& box) const;
  // The entries of every cell a piece touching `box` may be filed under, cell by cell in rows:
  // fn(begin, end) once for each row, as the cells of a row are filed one after the other.
  template <class F>
  void Cells(b2AABB box, F&& fn) const;

  b2Vec2 _origin{0, 0};
  float _cell = 1, _inv = 1, _margin = 0;
  b2Vec2 _reach{0, 0};  // the largest half extents of the pieces filed, plus the margin
  int _cols = 0, _rows = 0;
  std::vector<uint32_t> _start;  // cols * rows + 1 offsets into _entries, row by row
  std::vector<Leaf> _entries;
  // Their boxes again, packed: a box lookup reads only these until one touches (a level's tiles
  // are far more than the caches hold, and most of those looked at miss).
  std::vector<b2AABB> _boxes;
  std::vector<uint32_t> _fill;  // scratch for Build
  size_t _live = 0, _dead = 0;
};

inline int TileGrid::Col(float x) const {
  float c = (x - _origin.x) * _inv;
  if (!(c > 0)) return 0;
  return c >= float(_cols - 1) ? _cols - 1 : int(c);
}

inline int TileGrid::Row(float y) const {
  float r = (y - _origin.y) * _inv;
  if (!(r > 0)) return 0;
  return r >= float(_rows - 1) ? _rows - 1 : int(r);
}

inline size_t TileGrid::CellOf(const b2AABB& box) const {
  const b2Vec2 c = box.GetCenter();
  return size_t(Row(c.y)) * size_t(_cols) + size_t(Col(c.x));
}

template <class F>
void TileGrid::Cells(b2AABB box, F&& fn) const {
  if (_cols == 0) return;
  const float xmax = _origin.x + _cell * float(_cols), ymax = _origin.y + _cell * float(_rows);
  box.lowerBound -= _reach;
  box.upperBound += _reach;
  if (box.upperBound.x < _origin.x || box.lowerBound.x > xmax || box.upperBound.y < _origin.y || box.lowerBound.y > ymax)
    return;
  const int c0 = Col(box.lowerBound.x), c1 = Col(box.upperBound.x);
  const int r0 = Row(box.lowerBound.y), r1 = Row(box.upperBound.y);
  if (c1 < c0) return;  // a box turned inside out (or not a number) holds no cell
  for (int r = r0; r <= r1; ++r) {
    const size_t first = size_t(r) * size_t(_cols) + size_t(c0);
    fn(_start[first], _start[first + size_t(c1 - c0) + 1]);
  }
}

template <class F>
void TileGrid::Segment(b2Vec2 p1, b2Vec2 d, const float& clip, F&& fn) const {
  if (_live == 0) return;
  ForEachSegmentStretch(p1, d, clip, _cell, [&](const b2AABB& box) {
    Cells(box, [&](uint32_t begin, uint32_t end) {
      for (uint32_t i = begin; i < end; ++i)
        if (_entries[i].slot >= 0) fn(_entries[i]);
    });
  });
}

}  // namespace bb::physics
