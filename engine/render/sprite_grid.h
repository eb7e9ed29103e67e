#pragma once
// The culling grid: sprite renderers bucketed by their world box into square cells, so a frame
// looks only at the cells under the view, whatever the level's size.
//
// Before each query the grid re-measures exactly the renderers whose transforms changed (the
// transforms' change log names them) and those whose sprite was set through SetSprite, so a
// renderer moved anywhere is drawn in the right place in the same frame and the work follows what
// moved. A renderer is bucketed by the box its sprite covers with either flip, so flipping never
// moves it between cells; a sprite written straight into the field is seen once the renderer's
// cells come under the view.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace bb {

class SpriteRenderer;
class Sprite;

// One grid holds a renderer at a time (the render system's; a benchmark may hold its own of
// renderers the render system does not hold): the renderers' slots are chained from their
// transforms.
class SpriteGrid {
 public:
  static constexpr float kCellSize = 8;  // world units
  // Cell coordinates are clamped to this range, so any box (a scale of 3e38, an infinite or NaN
  // position) has cells; what lies beyond is simply far away.
  static constexpr int kMaxCell = 1 << 28;

  // Returns the renderer's slot.
  int Add(SpriteRenderer* renderer);
  void Remove(int slot);
  // The renderer's sprite was replaced: re-measured at the next query, wherever it is.
  void SpriteChanged(int slot);
  size_t count() const { return _count; }

  // Brings the grid up to date and appends the renderers whose box meets `view`.
  // `considered` counts the renderers tested against the view this call.
  void Query(const Bounds& view, std::vector<SpriteRenderer*>& out, int& considered);
  // Nothing will be drawn for a while: the moves logged meanwhile are let go, and the next query
  // measures every renderer once instead.
  void Idle() { _changes.Skip(); }
  // Renderers measured since start-up, for tests that show what was re-read.
  uint64_t measureCount() const { return _measures; }

 private:
  struct Slot {
    SpriteRenderer* renderer = nullptr;
    Bounds bounds;                       // the drawn box when last measured
    const Sprite* sprite = nullptr;      // what it was measured with
    bool flipX = false, flipY = false;
    int cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;  // cells held; empty range when none
    bool inGrid = false;
    bool oversize = false;
    bool pending = false;  // waiting in _pending for its first measure
    bool queued = false;   // waiting in _changed
    uint64_t seenStamp = 0;
    int next = -1;  // the next slot on the same transform
    uint32_t collected = 0;  // stamp of the last query that collected it
  };
  using Key = int64_t;
  static Key CellKey(int cx, int cy) { return static_cast<Key>((uint64_t(uint32_t(cx)) << 32) | uint32_t(cy)); }
  void Measure(int slot);
  void Place(int slot, const Bounds& bucket);
  void Unplace(int slot);
  void Collect(int slot);

  std::vector<Slot> _slots;
  std::vector<int> _free;
  std::vector<int> _pending;
  std::vector<int> _changed;
  std::vector<int> _oversize;
  std::unordered_map<Key, std::vector<int>> _cells;
  std::vector<int> _scratch;
  TransformChangeReader _changes;
  size_t _count = 0;
  uint32_t _stamp = 0;
  uint64_t _measures = 0;
};

}  // namespace bb
