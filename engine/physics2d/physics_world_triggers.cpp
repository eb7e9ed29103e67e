// Trigger pairs: found from the colliders that belong to a body, compared with the last step's
// pairs, and reported as enter, stay and exit to the behaviours of both objects.
#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/physics_world.h"
#include "engine/physics2d/rigidbody2d.h"

namespace bb::physics {
namespace {

enum class Kind { Enter, Stay, Exit };

struct Event {
  Kind kind;
  uint64_t key;
  uint64_t generation;
  Collider2D* a;
  Collider2D* b;
  int slotA, slotB;
};

uint64_t KeyOf(uint64_t serialA, uint64_t serialB) {
  if (serialA > serialB) std::swap(serialA, serialB);
  return (serialA << 32) | (serialB & 0xFFFFFFFFu);
}

Behaviour::Hook HookOf(Kind kind) {
  switch (kind) {
    case Kind::Enter: return Behaviour::kTriggerEnter;
    case Kind::Stay: return Behaviour::kTriggerStay;
    case Kind::Exit: break;
  }
  return Behaviour::kTriggerExit;
}

// A copy of the list: handlers may change the object's components, or send events themselves.
// Callbacks a behaviour's type leaves empty are passed over: they would change nothing.
void SendTo(GameObject* go, const Listeners& to, Kind kind, Collider2D* other) {
  const Behaviour::Hook hook = HookOf(kind);
  if (!(to.hooks & hook)) return;
  const std::vector<Behaviour*>& listeners = to.behaviours;
  if (!go || go->_destroyed || !go->activeInHierarchy() || listeners.empty()) return;
  Behaviour* local[16];
  std::vector<Behaviour*> spill;
  Behaviour* const* list = local;
  size_t n = listeners.size();
  if (n <= 16) std::copy(listeners.begin(), listeners.end(), local);
  else list = (spill = listeners).data();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list[i];
    if (!(b->_hooks & hook) || b->_destroyed || !b->_enabledNotified) continue;
    switch (kind) {
      case Kind::Enter: b->OnTriggerEnter2D(other); break;
      case Kind::Stay: b->OnTriggerStay2D(other); break;
      case Kind::Exit: b->OnTriggerExit2D(other); break;
    }
    if (go->_destroyed || !go->activeInHierarchy()) return;
  }
}

float BoxGap(const b2AABB& a, const b2AABB& b) {
  return std::max({a.lowerBound.x - b.upperBound.x, b.lowerBound.x - a.upperBound.x, a.lowerBound.y - b.upperBound.y,
                   b.lowerBound.y - a.upperBound.y});
}

bool Overlapping(const ColliderRecord& a, const ColliderRecord& b) {
  for (const Piece& pa : a.pieces)
    for (const Piece& pb : b.pieces) {
      if (BoxGap(pa.aabb, pb.aabb) > PhysicsWorld::kTouch) continue;
      if (PieceDistance(pa, pb) <= PhysicsWorld::kTouch) return true;
    }
  return false;
}

}  // namespace

const Listeners& Listeners::Of(const GameObject* go) {
  const auto& comps = go->components();
  const Component* back = comps.empty() ? nullptr : comps.back().get();
  if (object != go || count != comps.size() || last != back) {
    object = go;
    count = comps.size();
    last = back;
    behaviours.clear();
    hooks = 0;
    for (auto& c : comps)
      if (auto* b = AsBehaviour(c.get())) {
        behaviours.push_back(b);
        hooks |= b->_hooks;
      }
  }
  return *this;
}

// The collider's own object, and its body's object when that is another one. The record (while the
// collider still has one) keeps both objects' behaviours between events; it is looked up afresh
// after handlers have run, since they may add colliders and so move the records.
void PhysicsWorld::SendAbout(int slot, Collider2D* self, int kind, Collider2D* other) {
  GameObject* go = self->gameObject;
  ColliderRecord* rec = RecordOf(slot, self);
  Rigidbody2D* rb = rec ? rec->body : self->attachedRigidbody();
  GameObject* bodyObject = rb ? rb->gameObject : nullptr;
  {
    Listeners scratch;
    SendTo(go, (rec ? rec->ownListeners : scratch).Of(go), Kind(kind), other);
  }
  if (bodyObject && bodyObject != go) {
    rec = RecordOf(slot, self);
    Listeners scratch;
    SendTo(bodyObject, (rec ? rec->bodyListeners : scratch).Of(bodyObject), Kind(kind), other);
  }
}

ColliderRecord* PhysicsWorld::RecordOf(int slot, const Collider2D* c) {
  if (slot < 0 || static_cast<size_t>(slot) >= _records.size()) return nullptr;
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  return rec.collider == c ? &rec : nullptr;
}

void PhysicsWorld::TriggerPass() {
  std::vector<Event> events;
  for (size_t i = 0; i < _bodyColliders.size(); ++i) {
    int slot = _bodyColliders[i];
    const ColliderRecord& rec = _records[static_cast<size_t>(slot)];
    for (const Piece& piece : rec.pieces) {
      b2AABB box = piece.aabb;
      box.lowerBound -= b2Vec2(kTouch, kTouch);
      box.upperBound += b2Vec2(kTouch, kTouch);
      // Pairs are keyed and events sorted: the order pieces are found in makes no difference.
      // The tests that turn a piece down are independent: the cheapest (on what the leaf holds)
      // go first, and most pieces met (the ground under a walker) fail them.
      QueryPiecesAnyOrder(box, [&](const Leaf& leaf) {
        const int otherSlot = leaf.slot;
        if (otherSlot == slot) return;
        const Collider2D* ca = rec.collider;
        const Collider2D* cb = leaf.collider;
        if (!ca->isTrigger && !cb->isTrigger) return;
        const ColliderRecord& other = _records[static_cast<size_t>(otherSlot)];
        if (other.body == rec.body) return;  // parts of one body never pair
        // Two bodies find each other; the earlier created one speaks for the pair.
        if (other.body && other.serial < rec.serial) return;
        if (Physics2D::GetIgnoreLayerCollision(ca->gameObject->layer, leaf.object->layer)) return;
        uint64_t key = KeyOf(rec.serial, other.serial);
        auto it = _pairs.find(key);
        if (it != _pairs.end() && it->second.seenStep == _step) return;  // already found this step
        if (!Overlapping(rec, other)) return;
        bool first = rec.serial < other.serial;
        if (it == _pairs.end()) {
          TriggerPair p{first ? rec.collider : other.collider, first ? other.collider : rec.collider,
                        first ? slot : otherSlot, first ? otherSlot : slot, _nextGeneration++, _step};
          _pairs.emplace(key, p);
          ++_records[static_cast<size_t>(slot)].pairCount;
          ++_records[static_cast<size_t>(otherSlot)].pairCount;
          events.push_back({Kind::Enter, key, p.generation, p.a, p.b, p.slotA, p.slotB});
        } else {
          it->second.seenStep = _step;
          events.push_back({Kind::Stay, key, it->second.generation, it->second.a, it->second.b, it->second.slotA, it->second.slotB});
        }
      });
    }
  }
  std::vector<Event> exits;
  for (auto it = _pairs.begin(); it != _pairs.end();) {
    if (it->second.seenStep == _step) {
      ++it;
      continue;
    }
    --_records[static_cast<size_t>(it->second.slotA)].pairCount;
    --_records[static_cast<size_t>(it->second.slotB)].pairCount;
    exits.push_back({Kind::Exit, it->first, it->second.generation, it->second.a, it->second.b, it->second.slotA, it->second.slotB});
    it = _pairs.erase(it);
  }
  auto byKey = [](const Event& x, const Event& y) { return x.key < y.key; };
  std::sort(exits.begin(), exits.end(), byKey);
  std::sort(events.begin(), events.end(), byKey);
  auto deliver = [this](const Event& e) {
    SendAbout(e.slotA, e.a, int(e.kind), e.b);
    SendAbout(e.slotB, e.b, int(e.kind), e.a);
  };
  for (const Event& e : exits) deliver(e);
  for (const Event& e : events) {
    // A handler may already have ended this pair (by switching a collider off).
    auto it = _pairs.find(e.key);
    if (it == _pairs.end() || it->second.generation != e.generation) continue;
    deliver(e);
  }
}

std::vector<TriggerPair> PhysicsWorld::TakePairsOf(int slot) {
  std::vector<TriggerPair> ended;
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  if (rec.pairCount == 0) return ended;
  for (auto it = _pairs.begin(); it != _pairs.end();) {
    if (it->second.slotA != slot && it->second.slotB != slot) {
      ++it;
      continue;
    }
    --_records[static_cast<size_t>(it->second.slotA)].pairCount;
    --_records[static_cast<size_t>(it->second.slotB)].pairCount;
    ended.push_back(it->second);
    it = _pairs.erase(it);
  }
  std::sort(ended.begin(), ended.end(),
            [](const TriggerPair& x, const TriggerPair& y) { return x.a->_serial < y.a->_serial ||
                                                                  (x.a == y.a && x.b->_serial < y.b->_serial); });
  return ended;
}

void PhysicsWorld::DeliverExits(Collider2D* removed, std::vector<TriggerPair>& ended) {
  // A collider switched off tells both sides. One leaving with its object (deactivated or being
  // destroyed) tells only the other side: its own behaviours are going down with it.
  bool ownSideToo = !removed->enabled();
  for (const TriggerPair& p : ended) {
    bool removedIsA = p.a == removed;
    Collider2D* other = removedIsA ? p.b : p.a;
    int otherSlot = removedIsA ? p.slotB : p.slotA;
    if (ownSideToo && removedIsA) SendAbout(-1, removed, int(Kind::Exit), other);
    SendAbout(otherSlot, other, int(Kind::Exit), removed);
    if (ownSideToo && !removedIsA) SendAbout(-1, removed, int(Kind::Exit), other);
  }
}

}  // namespace bb::physics
