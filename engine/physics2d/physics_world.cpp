#include "engine/physics2d/physics_world.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/debug_lines.h"
#include "engine/physics2d/free_bodies.h"
#include "engine/physics2d/rigidbody2d.h"

namespace bb::physics {
namespace {

ChainEntry::Pose PoseOf(const Transform* t) { return {t->localPosition(), t->localEulerAngles(), t->localScale()}; }

void Capture(std::vector<ChainEntry>& chain, const Transform* t) {
  chain.clear();
  for (; t; t = t->parent()) chain.push_back({t, PoseOf(t)});
}

enum class Change { None, Moved, Reparented };

// Poses are compared bit for bit: cheaper than float compares, and a NaN stays "unchanged" instead
// of rebuilding the collider on every query.
Change Compare(const std::vector<ChainEntry>& chain, const Transform* t) {
  size_t i = 0;
  Change change = Change::None;
  for (; t; t = t->parent(), ++i) {
    if (i >= chain.size() || chain[i].transform != t) return Change::Reparented;
    ChainEntry::Pose now = PoseOf(t);
    if (std::memcmp(&now, &chain[i].pose, sizeof now) != 0) change = Change::Moved;
  }
  return i != chain.size() ? Change::Reparented : change;
}

bool ChainChanged(const std::vector<ChainEntry>& chain, const Transform* t) {
  return Compare(chain, t) != Change::None;
}

bool HasBehaviour(const GameObject* go) {
  for (auto& c : go->components())
    if (!c->_destroyed && dynamic_cast<const Behaviour*>(c.get())) return true;
  return false;
}

Rigidbody2D* RegisteredBody(const GameObject* go) {
  for (auto& c : go->components())
    if (!c->_destroyed)
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->_slot >= 0) return rb;
  return nullptr;
}

bool SameShape(const ColliderRecord& rec, const ShapeDesc2D& d) {
  const ShapeDesc2D& b = rec.builtShape;
  if (b.kind != d.kind || !(b.offset == d.offset)) return false;
  switch (d.kind) {
    case ShapeDesc2D::Kind::Box: return b.size == d.size;
    case ShapeDesc2D::Kind::Circle: return b.radius == d.radius;
    case ShapeDesc2D::Kind::Polygon: return d.points && *d.points == rec.builtPoints;
  }
  return false;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed, like the runtime: colliders may leave the world during exit.
  static PhysicsWorld* world = [] {
    auto* w = new PhysicsWorld();
    Runtime::Get().AddSystem(w);
    return w;
  }();
  return *world;
}

PhysicsWorld::PhysicsWorld() : _free(std::make_unique<FreeBodies>(*this)) {}

// ---- membership ---------------------------------------------------------------------------------

int PhysicsWorld::AllocSlot() {
  if (!_freeSlots.empty()) {
    int s = _freeSlots.back();
    _freeSlots.pop_back();
    return s;
  }
  _records.emplace_back();
  return static_cast<int>(_records.size() - 1);
}

void PhysicsWorld::AddCollider(Collider2D* c) {
  if (c->_slot >= 0) return;
  int slot = AllocSlot();
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  rec = ColliderRecord{};
  rec.collider = c;
  rec.serial = c->_serial;
  c->_slot = slot;
  // Placed at the next query or step: a copy is usually moved into place right after it wakes.
  _pending.push_back(slot);
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
  int slot = c->_slot;
  if (slot < 0) return;
  std::vector<TriggerPair> ended = TakePairsOf(slot);
  Declassify(slot);
  _free->RemoveCollider(slot);
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  DropPieces(rec);
  rec = ColliderRecord{};
  _freeSlots.push_back(slot);
  c->_slot = -1;
  if (colliderCount() == 0) _hasExtent = false;
  // Sent once the world no longer knows the collider, so handlers may change anything.
  DeliverExits(c, ended);
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  if (rb->_slot >= 0) return;
  rb->_slot = static_cast<int>(_bodies.size());
  _bodies.push_back(rb);
  Reclassify(rb->transform);
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  if (rb->_slot < 0) return;
  _free->RemoveBody(rb);
  _bodies.erase(_bodies.begin() + rb->_slot);
  for (size_t i = 0; i < _bodies.size(); ++i) _bodies[i]->_slot = static_cast<int>(i);
  rb->_slot = -1;
  Reclassify(rb->transform);
}

// Colliders below a body that appeared or left belong to another body (or none) now.
void PhysicsWorld::Reclassify(Transform* root) {
  if (!root) return;
  std::vector<Collider2D*> colliders;
  root->gameObject->GetComponentsInChildren<Collider2D>(colliders, true);
  for (Collider2D* c : colliders) {
    if (c->_slot < 0) continue;
    ColliderRecord& rec = _records[static_cast<size_t>(c->_slot)];
    if (rec.pending) continue;
    _free->RemoveCollider(c->_slot);
    Declassify(c->_slot);
    Classify(c->_slot);
  }
}

// ---- classification: how often a collider's transform is looked at -------------------------------

void PhysicsWorld::Classify(int slot) {
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  rec.body = nullptr;
  Transform* mover = nullptr;
  for (Transform* t = rec.collider->transform; t; t = t->parent()) {
    if (Rigidbody2D* rb = RegisteredBody(t->gameObject)) {
      rec.body = rb;
      break;
    }
    if (!mover && HasBehaviour(t->gameObject)) mover = t;
  }
  if (rec.body || rec.hotSteps > 0) Track(slot);
  if (!rec.body && mover) JoinGroup(slot, mover);
}

void PhysicsWorld::Declassify(int slot) {
  Untrack(slot);
  LeaveGroup(slot);
  _records[static_cast<size_t>(slot)].body = nullptr;
}

void PhysicsWorld::Track(int slot) {
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  if (rec.trackedPos >= 0) return;
  rec.trackedPos = static_cast<int>(_tracked.size());
  _tracked.push_back(slot);
  Bucket(slot);
}

void PhysicsWorld::Bucket(int slot) {
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  int layer = rec.collider->gameObject->layer & 31;
  std::vector<int>& list = _trackedOnLayer[layer];
  rec.trackedLayer = layer;
  rec.layerPos = static_cast<int>(list.size());
  list.push_back(slot);
  _trackedLayers |= 1u << layer;
}

void PhysicsWorld::Unbucket(int slot) {
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  if (rec.trackedLayer < 0) return;
  std::vector<int>& list = _trackedOnLayer[rec.trackedLayer];
  int last = list.back();
  list[static_cast<size_t>(rec.layerPos)] = last;
  _records[static_cast<size_t>(last)].layerPos = rec.layerPos;
  list.pop_back();
  if (list.empty()) _trackedLayers &= ~(1u << rec.trackedLayer);
  rec.trackedLayer = rec.layerPos = -1;
}

void PhysicsWorld::Untrack(int slot) {
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  if (rec.trackedPos < 0) return;
  Unbucket(slot);
  int last = _tracked.back();
  _tracked[static_cast<size_t>(rec.trackedPos)] = last;
  _records[static_cast<size_t>(last)].trackedPos = rec.trackedPos;
  _tracked.pop_back();
  rec.trackedPos = -1;
}

void PhysicsWorld::JoinGroup(int slot, Transform* mover) {
  int g = -1;
  if (auto it = _groupOf.find(mover); it != _groupOf.end()) {
    g = it->second;
    // The address may belong to a new transform now; the old group's members are re-homed.
    if (_groups[static_cast<size_t>(g)].mover.get() != mover) {
      RegroupMembers(g);
      g = -1;
    }
  }
  if (g < 0) {
    if (!_freeGroups.empty()) {
      g = _freeGroups.back();
      _freeGroups.pop_back();
    } else {
      _groups.emplace_back();
      g = static_cast<int>(_groups.size() - 1);
    }
    Group& group = _groups[static_cast<size_t>(g)];
    group = Group{};
    group.live = true;
    group.mover = mover;
    group.key = mover;
    Capture(group.chain, mover);
    _groupOf[mover] = g;
  }
  Group& group = _groups[static_cast<size_t>(g)];
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  rec.group = g;
  rec.groupPos = static_cast<int>(group.members.size());
  group.members.push_back(slot);
}

void PhysicsWorld::LeaveGroup(int slot) {
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  if (rec.group < 0) return;
  Group& group = _groups[static_cast<size_t>(rec.group)];
  int last = group.members.back();
  group.members[static_cast<size_t>(rec.groupPos)] = last;
  _records[static_cast<size_t>(last)].groupPos = rec.groupPos;
  group.members.pop_back();
  if (group.members.empty()) {
    if (auto it = _groupOf.find(group.key); it != _groupOf.end() && it->second == rec.group) _groupOf.erase(it);
    group.live = false;
    group.mover.Reset(nullptr);
    _freeGroups.push_back(rec.group);
  }
  rec.group = -1;
  rec.groupPos = -1;
}

void PhysicsWorld::RegroupMembers(int g) {
  std::vector<int> members = _groups[static_cast<size_t>(g)].members;
  for (int slot : members) {
    LeaveGroup(slot);
    Untrack(slot);
    Classify(slot);
  }
}

// ---- geometry -----------------------------------------------------------------------------------

void PhysicsWorld::DropPieces(ColliderRecord& rec) {
  for (Piece& p : rec.pieces)
    if (p.proxy >= 0) _tree.DestroyProxy(p.proxy);
  rec.pieces.clear();
}

void PhysicsWorld::Rebuild(int slot, const ShapeDesc2D& desc) {
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  Transform* t = rec.collider->transform;
  Affine m = t->localToWorldMatrix();
  Capture(rec.chain, t);
  rec.builtShape = desc;
  rec.builtShape.points = nullptr;
  if (desc.kind == ShapeDesc2D::Kind::Polygon && desc.points) rec.builtPoints = *desc.points;
  else rec.builtPoints.clear();

  std::vector<Piece> fresh;
  BuildPieces(desc, m, fresh);
  if (fresh.size() == rec.pieces.size()) {
    for (size_t i = 0; i < fresh.size(); ++i) {
      fresh[i].proxy = rec.pieces[i].proxy;
      b2Vec2 d = fresh[i].aabb.GetCenter() - rec.pieces[i].aabb.GetCenter();
      _tree.MoveProxy(fresh[i].proxy, fresh[i].aabb, d);
    }
  } else {
    DropPieces(rec);
    for (size_t i = 0; i < fresh.size(); ++i) fresh[i].proxy = _tree.CreateProxy(fresh[i].aabb, nullptr);
  }
  for (const Piece& p : fresh) {
    if (!_hasExtent) {
      _extent = p.aabb;
      _hasExtent = true;
    } else {
      _extent.Combine(p.aabb);
    }
  }
  rec.pieces = std::move(fresh);
  for (size_t i = 0; i < rec.pieces.size(); ++i) SetLeaf(rec.pieces[i].proxy, slot, i);
  ++rec.version;
}

void PhysicsWorld::SetLeaf(int proxy, int slot, size_t piece) {
  if (static_cast<size_t>(proxy) >= _leaves.size()) _leaves.resize(static_cast<size_t>(proxy) * 2 + 64);
  const ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  const Piece& p = rec.pieces[piece];
  _leaves[static_cast<size_t>(proxy)] = {p.aabb, rec.serial, rec.collider->gameObject, slot,
                                         static_cast<uint32_t>(piece), p.isBox};
}

bool PhysicsWorld::SyncRecord(int slot) {
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  if (!rec.collider || rec.pending) return false;
  ShapeDesc2D desc = rec.collider->shape();
  Change change = Compare(rec.chain, rec.collider->transform);
  if (change == Change::None && SameShape(rec, desc)) return false;
  // Under a new parent it may belong to another body, or another mover, now: sorted out once the
  // current pass over the lists is done.
  if (change == Change::Reparented) _reparented.push_back(slot);
  Rebuild(slot, desc);
  rec.moved = true;
  return true;
}

void PhysicsWorld::ReclassifyReparented() {
  while (!_reparented.empty()) {
    std::vector<int> list;
    list.swap(_reparented);
    for (int slot : list) {
      ColliderRecord& rec = _records[static_cast<size_t>(slot)];
      if (!rec.collider || rec.pending) continue;
      _free->RemoveCollider(slot);
      Declassify(slot);
      Classify(slot);
    }
  }
}

void PhysicsWorld::FlushPending() {
  if (_pending.empty()) return;
  std::vector<int> list;
  list.swap(_pending);
  for (int slot : list) {
    ColliderRecord& rec = _records[static_cast<size_t>(slot)];
    if (!rec.collider || !rec.pending) continue;
    rec.pending = false;
    Classify(slot);
    Rebuild(slot, rec.collider->shape());
  }
}

void PhysicsWorld::MarkHot(int slot) {
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  rec.hotSteps = kHotSteps;
  rec.moved = true;
  Track(slot);
}

// A query looks only at the tracked colliders of its own layers, so its cost does not grow with
// the moving bodies on other layers (walkers casting rays at the ground). A tracked collider put on
// another layer by code is sorted anew by the fixed step's full sweep.
void PhysicsWorld::SyncForQuery(uint32_t mask) {
  FlushPending();
  if (mask == ~0u) {
    for (size_t i = 0; i < _tracked.size(); ++i) {
      int slot = _tracked[i];
      ColliderRecord& rec = _records[static_cast<size_t>(slot)];
      if ((rec.collider->gameObject->layer & 31) != rec.trackedLayer) {
        Unbucket(slot);
        Bucket(slot);
      }
      SyncRecord(slot);
    }
  } else {
    for (uint32_t layers = mask & _trackedLayers; layers; layers &= layers - 1)
      for (int slot : _trackedOnLayer[std::countr_zero(layers)]) SyncRecord(slot);
  }
  ReclassifyReparented();
}

void PhysicsWorld::SyncGroups() {
  for (size_t g = 0; g < _groups.size(); ++g) {
    if (!_groups[g].live) continue;
    Transform* mover = _groups[g].mover.get();
    if (!mover) {
      RegroupMembers(static_cast<int>(g));
      continue;
    }
    if (_groups[g].members.size() <= kSmallGroup) {
      // Few members: each is looked at in full, and one that moved is watched closely for a while.
      std::vector<int> members = _groups[g].members;
      for (int slot : members)
        if (SyncRecord(slot)) MarkHot(slot);
    } else if (ChainChanged(_groups[g].chain, mover)) {
      // A big family (tiles under a level root): only its mover is watched, and a move re-reads all.
      Capture(_groups[g].chain, mover);
      std::vector<int> members = _groups[g].members;
      for (int slot : members) SyncRecord(slot);
    }
  }
  ReclassifyReparented();
}

void PhysicsWorld::CoolDown() {
  std::vector<int> tracked = _tracked;
  for (int slot : tracked) {
    ColliderRecord& rec = _records[static_cast<size_t>(slot)];
    if (!rec.body) {
      if (rec.moved) rec.hotSteps = kHotSteps;
      else if (--rec.hotSteps <= 0) {
        rec.hotSteps = 0;
        Untrack(slot);
      }
    }
    rec.moved = false;
  }
}

void PhysicsWorld::SyncSubtree(Transform* root) {
  if (!root) return;
  FlushPending();
  std::vector<Collider2D*> colliders;
  root->gameObject->GetComponentsInChildren<Collider2D>(colliders, true);
  for (Collider2D* c : colliders)
    if (c->_slot >= 0 && SyncRecord(c->_slot)) MarkHot(c->_slot);
  ReclassifyReparented();
}

void PhysicsWorld::SyncAll() {
  FlushPending();
  for (size_t slot = 0; slot < _records.size(); ++slot)
    if (_records[slot].collider) SyncRecord(static_cast<int>(slot));
  ReclassifyReparented();
}

// ---- the frame ----------------------------------------------------------------------------------

void PhysicsWorld::BeginFrame() { DebugLines::FrameBegan(); }

void PhysicsWorld::FixedStep() {
  ++_step;
  SyncForQuery();
  SyncGroups();
  _free->Step(Time::fixedDeltaTime);
  CoolDown();
  TriggerPass();
  DebugLines::FixedStepEnded();
}

void PhysicsWorld::SceneUnloaded() {
  // Every scene collider has left by now; what is left of the lines belongs to the old scene.
  DebugLines::Clear();
}

void PhysicsWorld::LayerMatrixChanged() { _free->Refilter(); }

// ---- bodies -------------------------------------------------------------------------------------

Vector2 PhysicsWorld::BodyVelocity(const Rigidbody2D* rb) const { return _free->Velocity(rb); }
void PhysicsWorld::SetBodyVelocity(Rigidbody2D* rb, Vector2 v) { _free->SetVelocity(rb, v); }
float PhysicsWorld::BodyAngularVelocity(const Rigidbody2D* rb) const { return _free->AngularVelocity(rb); }
void PhysicsWorld::SetBodyAngularVelocity(Rigidbody2D* rb, float w) { _free->SetAngularVelocity(rb, w); }
void PhysicsWorld::AddBodyForce(Rigidbody2D* rb, Vector2 f, bool impulse) { _free->AddForce(rb, f, impulse); }

}  // namespace bb::physics
