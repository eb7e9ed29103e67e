#pragma once
// The culling grid: sprite renderers bucketed by their world box into square cells, so a frame
// looks only at the cells around the view, whatever the level's size.
//
// Transforms do not report moves, so the grid finds movers itself, at a cost bounded per frame:
//  - every renderer in or near the view is re-measured each frame;
//  - a renderer seen moving becomes "dynamic" and is re-measured each frame wherever it is, until
//    it has stood still for a while;
//  - a sweep re-measures a fixed number of the other renderers each frame, round-robin, so one
//    that starts moving far from the view is found within a few frames.
// Renderers that appear, or move from far away into the view between two sweeps, are therefore
// never missed for more than a few frames, and anything within the margin around the view is exact.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace bb {

class SpriteRenderer;

class SpriteGrid {
 public:
  static constexpr float kCellSize = 8;        // world units
  static constexpr float kViewMargin = 4;      // re-measured band around the view
  static constexpr int kSweepPerFrame = 256;   // far renderers re-measured per frame
  static constexpr int kStillFramesToSettle = 120;

  // Returns the renderer's slot.
  int Add(SpriteRenderer* renderer);
  void Remove(int slot);
  size_t count() const { return _count; }
  size_t dynamicCount() const { return _dynamic.size(); }

  // Brings the grid up to date and appends the renderers whose box meets `view`.
  // `considered` counts the renderers measured or tested this call.
  void Query(const Bounds& view, std::vector<SpriteRenderer*>& out, int& considered);

 private:
  struct Slot {
    SpriteRenderer* renderer = nullptr;
    Bounds bounds;
    int cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;  // cells held; empty range when none
    bool inGrid = false;
    bool dynamic = false;
    bool oversize = false;
    bool pending = false;  // waiting in _pending for its first measure
    int stillFrames = 0;
    uint32_t measured = 0, collected = 0;  // stamps of the last Query that did these
  };
  using Key = int64_t;
  static Key CellKey(int cx, int cy) { return (int64_t(cx) << 32) ^ int64_t(uint32_t(cy)); }
  void Place(int slot, const Bounds& b);
  void Unplace(int slot);
  // Re-measures a slot; true when its box changed (the slot is then re-placed and made dynamic).
  bool Measure(int slot);

  std::vector<Slot> _slots;
  std::vector<int> _free;
  std::vector<int> _pending;
  std::vector<int> _dynamic;
  std::vector<int> _oversize;
  std::unordered_map<Key, std::vector<int>> _cells;
  std::vector<int> _scratch;
  size_t _count = 0;
  size_t _sweep = 0;
  uint32_t _stamp = 0;
};

}  // namespace bb
