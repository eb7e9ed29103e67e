#include "game/physics/tile_join.h"

#include <algorithm>
#include <cmath>
#include <map>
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

std::pair<int, int> Cell(const TileJoin* t) {
  Vector3 p = t->transform->position();
  return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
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
  std::map<std::pair<int, int>, TileJoin*> grid;
  for (const Weak<TileJoin>& w : Tiles()) {
    TileJoin* t = w.get();
    if (t && !t->_joined && t->Group == Group && t->gameObject->activeInHierarchy()) grid.emplace(Cell(t), t);
  }
  // The group of touching tiles around this one, four neighbours at a time.
  std::vector<TileJoin*> group{this};
  _joined = true;
  grid.erase(Cell(this));
  for (size_t i = 0; i < group.size(); ++i) {
    auto [x, y] = Cell(group[i]);
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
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
  own->offset = Vector2(centre.x, centre.y);
  own->size = Vector2((hi.x - lo.x) / std::fabs(scale.x), (hi.y - lo.y) / std::fabs(scale.y));
  own->SetEnabled(true);
}

BB_REGISTER_TYPES { TypeRegistry::Component<TileJoin>("TileJoin").Field("Group", &TileJoin::Group); }

}  // namespace bb
