#include "engine/render/sprite_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"

namespace bb {
namespace {
// A renderer spanning more cells than this (a giant backdrop) is kept in a short list instead.
constexpr int64_t kMaxCellsPerRenderer = 1024;

int CellOf(float v) {
  float c = std::floor(v / SpriteGrid::kCellSize);
  if (c >= float(SpriteGrid::kMaxCell)) return SpriteGrid::kMaxCell;
  if (c > float(-SpriteGrid::kMaxCell)) return static_cast<int>(c);
  return -SpriteGrid::kMaxCell;  // and NaN: a box that meets no view
}

int64_t CellArea(int cx0, int cy0, int cx1, int cy1) {
  return (int64_t(cx1) - cx0 + 1) * (int64_t(cy1) - cy0 + 1);
}

// The world box of the local rectangle [x0, x1] × [y0, y1] under `m`.
Bounds BoxOf(const Affine& m, float x0, float x1, float y0, float y1) {
  Vector3 a = m.Point({x0, y0, 0}), b = m.Point({x1, y0, 0}), c = m.Point({x0, y1, 0}), d = m.Point({x1, y1, 0});
  float minX = std::min({a.x, b.x, c.x, d.x}), maxX = std::max({a.x, b.x, c.x, d.x});
  float minY = std::min({a.y, b.y, c.y, d.y}), maxY = std::max({a.y, b.y, c.y, d.y});
  return {{(minX + maxX) / 2, (minY + maxY) / 2, m.t.z}, {(maxX - minX) / 2, (maxY - minY) / 2, 0}};
}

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
  Slot& s = _slots[size_t(slot)];
  s.renderer = renderer;
  s.next = renderer->transform->_cullingHook;
  renderer->transform->_cullingHook = slot;
  // Measured at the next query: the object may still be moved into place this frame.
  s.pending = true;
  _pending.push_back(slot);
  ++_count;
  return slot;
}

void SpriteGrid::Remove(int slot) {
  if (slot < 0 || size_t(slot) >= _slots.size() || !_slots[size_t(slot)].renderer) return;
  Unplace(slot);
  Slot& s = _slots[size_t(slot)];
  Transform* t = s.renderer->transform;
  for (int* link = &t->_cullingHook; *link >= 0; link = &_slots[size_t(*link)].next)
    if (*link == slot) {
      *link = s.next;
      break;
    }
  // Left in _pending and _changed and skipped there: a level unloaded before any query (headless)
  // holds every renderer in that list, and erasing one by one would cost the square of its size.
  s = Slot{};
  _free.push_back(slot);
  --_count;
}

void SpriteGrid::SpriteChanged(int slot) {
  if (slot < 0 || size_t(slot) >= _slots.size()) return;
  Slot& s = _slots[size_t(slot)];
  if (!s.renderer || s.pending || s.queued) return;
  s.queued = true;
  _changed.push_back(slot);
}

void SpriteGrid::Place(int slot, const Bounds& b) {
  Slot& s = _slots[size_t(slot)];
  Vector3 lo = b.min(), hi = b.max();
  int cx0 = CellOf(lo.x), cy0 = CellOf(lo.y), cx1 = CellOf(hi.x), cy1 = CellOf(hi.y);
  if (s.inGrid && !s.oversize && cx0 == s.cx0 && cy0 == s.cy0 && cx1 == s.cx1 && cy1 == s.cy1) return;
  bool wasOversize = s.oversize;
  if (!(wasOversize && CellArea(cx0, cy0, cx1, cy1) > kMaxCellsPerRenderer)) Unplace(slot);
  s.inGrid = true;
  if (CellArea(cx0, cy0, cx1, cy1) > kMaxCellsPerRenderer) {
    if (!wasOversize) {
      s.oversize = true;
      _oversize.push_back(slot);
    }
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

void SpriteGrid::Measure(int slot) {
  Slot& s = _slots[size_t(slot)];
  const SpriteRenderer& r = *s.renderer;
  ++_measures;
  s.seenStamp = r.transform->changeStamp();
  s.sprite = r.sprite;
  s.flipX = r.flipX;
  s.flipY = r.flipY;
  Affine m = r.transform->localToWorldMatrix();
  if (!r.sprite) {
    s.bounds = {m.t, {}};
    Place(slot, s.bounds);
    return;
  }
  // The same box as SpriteRenderer::bounds, and around it the one either flip could cover.
  Vector2 size = r.sprite->worldSize();
  float px = r.flipX ? 1 - r.sprite->pivot.x : r.sprite->pivot.x;
  float py = r.flipY ? 1 - r.sprite->pivot.y : r.sprite->pivot.y;
  s.bounds = BoxOf(m, -px * size.x, (1 - px) * size.x, -py * size.y, (1 - py) * size.y);
  float reachX = std::max(px, 1 - px) * size.x, reachY = std::max(py, 1 - py) * size.y;
  Place(slot, BoxOf(m, -reachX, reachX, -reachY, reachY));
}

void SpriteGrid::Collect(int slot) {
  Slot& s = _slots[size_t(slot)];
  if (s.collected == _stamp) return;
  s.collected = _stamp;
  _scratch.push_back(slot);
}

void SpriteGrid::Query(const Bounds& view, std::vector<SpriteRenderer*>& out, int& considered) {
  ++_stamp;
  considered = 0;
  for (int slot : _pending) {
    Slot& s = _slots[size_t(slot)];
    if (!s.pending) continue;  // removed (or removed and reused, and measured already)
    s.pending = false;
    Measure(slot);
  }
  _pending.clear();

  // Exactly the renderers whose transforms changed, wherever they are.
  if (_changes.HasNews()) {
    bool complete = _changes.Read([this](Transform* t) {
      for (int slot = t->_cullingHook; slot >= 0; slot = _slots[size_t(slot)].next) {
        const Slot& s = _slots[size_t(slot)];
        if (!s.pending && t->changeStamp() != s.seenStamp) Measure(slot);
      }
    });
    if (!complete)
      for (size_t slot = 0; slot < _slots.size(); ++slot)
        if (_slots[slot].renderer && !_slots[slot].pending) Measure(static_cast<int>(slot));
  }
  for (int slot : _changed) {
    Slot& s = _slots[size_t(slot)];
    if (!s.queued) continue;
    s.queued = false;
    Measure(slot);
  }
  _changed.clear();

  // Everything in the cells under the view: collected first, since measuring may move slots
  // between cells.
  _scratch.clear();
  int cx0 = CellOf(view.min().x), cx1 = CellOf(view.max().x);
  int cy0 = CellOf(view.min().y), cy1 = CellOf(view.max().y);
  if (CellArea(cx0, cy0, cx1, cy1) <= int64_t(_cells.size())) {
    for (int cy = cy0; cy <= cy1; ++cy)
      for (int cx = cx0; cx <= cx1; ++cx) {
        auto it = _cells.find(CellKey(cx, cy));
        if (it == _cells.end()) continue;
        for (int slot : it->second) Collect(slot);
      }
  } else {
    // A view wider than the level's occupied cells (a far zoom): the cells are walked instead.
    for (auto& [key, slots] : _cells) {
      int cy = static_cast<int32_t>(static_cast<uint32_t>(key));
      int cx = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(key) >> 32));
      if (cx < cx0 || cx > cx1 || cy < cy0 || cy > cy1) continue;
      for (int slot : slots) Collect(slot);
    }
  }
  for (int slot : _oversize) Collect(slot);
  for (int slot : _scratch) {
    const Slot& s = _slots[size_t(slot)];
    const SpriteRenderer& r = *s.renderer;
    if (r.sprite != s.sprite || r.flipX != s.flipX || r.flipY != s.flipY) Measure(slot);
    ++considered;
    if (s.bounds.Intersects(view) && r.sprite) out.push_back(s.renderer);
  }
}

}  // namespace bb
