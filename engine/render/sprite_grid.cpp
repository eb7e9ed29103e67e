#include "engine/render/sprite_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"

namespace bb {
namespace {
// A renderer spanning more cells than this (a giant backdrop) is kept in a short list instead.
constexpr int64_t kMaxCellsPerRenderer = 1024;

int CellOf(float v) { return static_cast<int>(std::floor(v / SpriteGrid::kCellSize)); }

bool SameBounds(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
}  // namespace

int SpriteGrid::Add(SpriteRenderer* renderer) {
  int slot;
  if (!_free.empty()) {
    slot = _free.back();
    _free.pop_back();
    _slots[size_t(slot)] = Slot{};
  } else {
    slot = static_cast<int>(_slots.size());
    _slots.emplace_back();
  }
  _slots[size_t(slot)].renderer = renderer;
  // Measured at the next query: the object may still be moved into place this frame.
  _slots[size_t(slot)].pending = true;
  _pending.push_back(slot);
  ++_count;
  return slot;
}

void SpriteGrid::Remove(int slot) {
  if (slot < 0 || size_t(slot) >= _slots.size() || !_slots[size_t(slot)].renderer) return;
  Unplace(slot);
  Slot& s = _slots[size_t(slot)];
  auto drop = [slot](std::vector<int>& v) { v.erase(std::remove(v.begin(), v.end(), slot), v.end()); };
  if (s.dynamic) drop(_dynamic);
  if (s.oversize) drop(_oversize);
  // Left in _pending and skipped there: a level unloaded before any query (headless) holds every
  // renderer in that list, and erasing one by one would cost the square of its size.
  s = Slot{};
  _free.push_back(slot);
  --_count;
}

void SpriteGrid::Place(int slot, const Bounds& b) {
  Slot& s = _slots[size_t(slot)];
  s.bounds = b;
  Vector3 lo = b.min(), hi = b.max();
  int cx0 = CellOf(lo.x), cy0 = CellOf(lo.y), cx1 = CellOf(hi.x), cy1 = CellOf(hi.y);
  if (s.inGrid && !s.oversize && cx0 == s.cx0 && cy0 == s.cy0 && cx1 == s.cx1 && cy1 == s.cy1) return;
  Unplace(slot);
  s.inGrid = true;
  if (int64_t(cx1 - cx0 + 1) * int64_t(cy1 - cy0 + 1) > kMaxCellsPerRenderer) {
    s.oversize = true;
    _oversize.push_back(slot);
    return;
  }
  s.cx0 = cx0, s.cy0 = cy0, s.cx1 = cx1, s.cy1 = cy1;
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) _cells[CellKey(cx, cy)].push_back(slot);
}

void SpriteGrid::Unplace(int slot) {
  Slot& s = _slots[size_t(slot)];
  if (!s.inGrid) return;
  if (s.oversize) {
    _oversize.erase(std::remove(_oversize.begin(), _oversize.end(), slot), _oversize.end());
    s.oversize = false;
  } else {
    for (int cy = s.cy0; cy <= s.cy1; ++cy)
      for (int cx = s.cx0; cx <= s.cx1; ++cx) {
        auto it = _cells.find(CellKey(cx, cy));
        if (it == _cells.end()) continue;
        auto& v = it->second;
        if (auto at = std::find(v.begin(), v.end(), slot); at != v.end()) {
          *at = v.back();
          v.pop_back();
        }
        if (v.empty()) _cells.erase(it);
      }
  }
  s.inGrid = false;
  s.cx0 = s.cy0 = 0;
  s.cx1 = s.cy1 = -1;
}

bool SpriteGrid::Measure(int slot) {
  Slot& s = _slots[size_t(slot)];
  s.measured = _stamp;
  Bounds b = s.renderer->bounds();
  if (s.inGrid && SameBounds(b, s.bounds)) return false;
  bool first = !s.inGrid;
  Place(slot, b);
  if (!first && !s.dynamic) {
    s.dynamic = true;
    _dynamic.push_back(slot);
  }
  _slots[size_t(slot)].stillFrames = 0;
  return true;
}

void SpriteGrid::Query(const Bounds& view, std::vector<SpriteRenderer*>& out, int& considered) {
  ++_stamp;
  considered = 0;
  for (int slot : _pending) {
    Slot& s = _slots[size_t(slot)];
    if (!s.pending) continue;  // removed (or removed and reused, and measured already)
    s.pending = false;
    Measure(slot);
    ++considered;
  }
  _pending.clear();

  // Movers, wherever they are; those that settled go back to being found by the view and the sweep.
  for (size_t i = 0; i < _dynamic.size();) {
    int slot = _dynamic[i];
    Slot& s = _slots[size_t(slot)];
    if (s.measured != _stamp) {
      ++considered;
      if (!Measure(slot) && ++_slots[size_t(slot)].stillFrames > kStillFramesToSettle) {
        _slots[size_t(slot)].dynamic = false;
        _dynamic[i] = _dynamic.back();
        _dynamic.pop_back();
        continue;
      }
    }
    ++i;
  }

  if (!_slots.empty()) {
    int budget = std::min<int>(kSweepPerFrame, static_cast<int>(_slots.size()));
    for (int n = 0; n < budget; ++n) {
      _sweep = (_sweep + 1) % _slots.size();
      Slot& s = _slots[_sweep];
      if (s.renderer && s.measured != _stamp) Measure(static_cast<int>(_sweep)), ++considered;
    }
  }

  // Everything in the cells around the view: collected first, since measuring may move slots
  // between cells.
  _scratch.clear();
  int cx0 = CellOf(view.min().x - kViewMargin), cx1 = CellOf(view.max().x + kViewMargin);
  int cy0 = CellOf(view.min().y - kViewMargin), cy1 = CellOf(view.max().y + kViewMargin);
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) {
      auto it = _cells.find(CellKey(cx, cy));
      if (it == _cells.end()) continue;
      for (int slot : it->second) {
        Slot& s = _slots[size_t(slot)];
        if (s.collected == _stamp) continue;
        s.collected = _stamp;
        _scratch.push_back(slot);
      }
    }
  for (int slot : _oversize)
    if (_slots[size_t(slot)].collected != _stamp) {
      _slots[size_t(slot)].collected = _stamp;
      _scratch.push_back(slot);
    }
  for (int slot : _dynamic)
    if (_slots[size_t(slot)].collected != _stamp) {
      _slots[size_t(slot)].collected = _stamp;
      _scratch.push_back(slot);
    }
  for (int slot : _scratch) {
    Slot& s = _slots[size_t(slot)];
    if (s.measured != _stamp) Measure(slot), ++considered;
    const Slot& now = _slots[size_t(slot)];
    if (now.bounds.Intersects(view) && now.renderer->sprite) out.push_back(now.renderer);
  }
}

}  // namespace bb
