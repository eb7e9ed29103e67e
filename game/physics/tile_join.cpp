#include "game/physics/tile_join.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/physics2d/box_collider2d.h"

namespace bb {
namespace {

// Every tile awake in the scene, in wake-up order (which is creation order).
std::vector<Weak<TileJoin>>& Tiles() {
  static std::vector<Weak<TileJoin>> tiles;
  return tiles;
}

using GridCell = std::pair<long long, long long>;

// The grid cell a tile stands in. Level files place tiles anywhere in the 32-bit range and a
// float position reaches further still, so cells are wide integers, and a tile too far out for
// one (or at no finite place) joins nothing.
std::optional<GridCell> Cell(const TileJoin* t) {
  constexpr double kFarthest = 1e18;  // well inside long long, with room for the neighbours
  Vector3 p = t->transform->position();
  const double x = std::round(static_cast<double>(p.x));
  const double y = std::round(static_cast<double>(p.y));
  if (!(std::fabs(x) < kFarthest && std::fabs(y) < kFarthest)) return std::nullopt;
  return GridCell{static_cast<long long>(x), static_cast<long long>(y)};
}

}  // namespace

void TileJoin::Awake() { Tiles().push_back(this); }

void TileJoin::OnDestroy() {
  auto& tiles = Tiles();
  tiles.erase(std::remove_if(tiles.begin(), tiles.end(), [this](const Weak<TileJoin>& t) { return !t || t == this; }),
              tiles.end());
}

BoxCollider2D* TileJoin::Trigger() const {
  std::vector<BoxCollider2D*> boxes;
  gameObject->GetComponents(boxes);
  for (BoxCollider2D* b : boxes)
    if (b->isTrigger) return b;
  return nullptr;
}

void TileJoin::Start() {
  if (_joined) return;
  _joined = true;
  if (!Cell(this)) return;
  std::map<GridCell, TileJoin*> grid;
  for (const Weak<TileJoin>& w : Tiles()) {
    TileJoin* t = w.get();
    if (!t || t->_joined || t->Group != Group || !t->gameObject->activeInHierarchy()) continue;
    if (std::optional<GridCell> cell = Cell(t)) grid.emplace(*cell, t);
  }
  // The group of touching tiles around this one, four neighbours at a time.
  std::vector<TileJoin*> group{this};
  for (size_t i = 0; i < group.size(); ++i) {
    auto [x, y] = *Cell(group[i]);
    for (auto [dx, dy] : {std::pair{1LL, 0LL}, {-1LL, 0LL}, {0LL, 1LL}, {0LL, -1LL}}) {
      auto it = grid.find({x + dx, y + dy});
      if (it == grid.end()) continue;
      it->second->_joined = true;
      group.push_back(it->second);
      grid.erase(it);
    }
  }
  BoxCollider2D* own = Trigger();
  if (!own || group.size() == 1) return;
  Bounds all = own->bounds();
  Vector3 lo = all.min(), hi = all.max();
  for (TileJoin* t : group) {
    BoxCollider2D* box = t->Trigger();
    if (!box) continue;
    Bounds b = box->bounds();
    lo = Vector3(std::min(lo.x, b.min().x), std::min(lo.y, b.min().y));
    hi = Vector3(std::max(hi.x, b.max().x), std::max(hi.y, b.max().y));
    if (t != this) box->SetEnabled(false);
  }
  // The box is re-registered so that the physics world takes its new shape.
  const Vector3 centre = transform->InverseTransformPoint((lo + hi) * 0.5f);
  const Vector3 scale = transform->lossyScale();
  own->SetEnabled(false);
  own->SetOffset(Vector2(centre.x, centre.y));
  own->SetSize(Vector2((hi.x - lo.x) / std::fabs(scale.x), (hi.y - lo.y) / std::fabs(scale.y)));
  own->SetEnabled(true);
}

BB_REGISTER_TYPES { TypeRegistry::Component<TileJoin>("TileJoin").Field("Group", &TileJoin::Group); }

}  // namespace bb
