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

// A body counts only while it holds a world slot, so one that is leaving is no longer found once
// its slot is -1.
Rigidbody2D* RegisteredBody(const GameObject* go) {
  for (auto& c : go->components())
    if (!c->_destroyed)
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->_slot >= 0) return rb;
  return nullptr;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed, like the runtime: colliders may leave the world during exit.
  static PhysicsWorld* world = [] {
    // The static is initialised once, so the world joins the runtime's systems a single time
    // however often Get is called.
    auto* w = new PhysicsWorld();
    Runtime::Get().AddSystem(w);
    return w;
  }();
  return *world;
}

// FreeBodies receives a reference to a world still under construction. As _free is the last member
// declared, the other members already exist by then.
PhysicsWorld::PhysicsWorld() : _free(std::make_unique<FreeBodies>(*this)) {}

// ---- membership ---------------------------------------------------------------------------------

int PhysicsWorld::AllocSlot() {
  // The slot freed last is reused first. Otherwise the vector grows, which can move all records,
  // so no ColliderRecord reference may be held across this call.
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
  // A reused slot starts from defaults again: pending, without a body, and at version 0.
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
  // Everything that needs the old record comes before its reset below: leaving the grid uses the
  // piece bounds, and unhooking uses the collider's transform. The slot may still stand in the
  // pending, reshaped or grid lists, whose readers check the record's flags.
  std::vector<TriggerPair> ended = TakePairsOf(slot);
  if (_records[static_cast<size_t>(slot)].inGrid) LeaveGrid(slot, false);
  Declassify(slot);
  Unhook(slot);
  _free->RemoveCollider(slot);
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  DropPieces(slot);
  rec = ColliderRecord{};
  _freeSlots.push_back(slot);
  c->_slot = -1;
  // The extent only grows while colliders exist, so the last one to leave is the moment to start
  // it afresh.
  if (colliderCount() == 0) _hasExtent = false;
  // Sent once the world no longer knows the collider, so handlers may change anything.
  DeliverExits(c, ended);
}

void PhysicsWorld::Reshaped(Collider2D* c) {
  if (c->_slot < 0) return;
  ColliderRecord& rec = _records[static_cast<size_t>(c->_slot)];
  if (rec.pending || rec.reshaped) return;  // a pending one reads its shape when placed
  rec.reshaped = true;
  _reshaped.push_back(c->_slot);
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  if (rb->_slot >= 0) return;
  rb->_slot = static_cast<int>(_bodies.size());
  rb->_joined = ++_bodiesJoined;
  _bodies.push_back(rb);
  Reclassify(rb->transform);
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  if (rb->_slot < 0) return;
  _free->RemoveBody(rb);
  // The last one takes the leaver's place; the few that are stepped are put back in the order
  // they joined (see FreeBodies::Step).
  const size_t i = static_cast<size_t>(rb->_slot);
  _bodies[i] = _bodies.back();
  _bodies[i]->_slot = static_cast<int>(i);
  _bodies.pop_back();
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
    // A pending collider gets its body when it is placed.
    if (rec.pending) continue;
    _free->RemoveCollider(c->_slot);
    Declassify(c->_slot);
    Classify(c->_slot);
    // The ray grid holds only colliders without a body. The pieces themselves are unchanged, so
    // they just move to the structures for moving ones.
    if (rec.body && rec.inGrid) LeaveGrid(c->_slot, true);
  }
}

// ---- which body a collider belongs to, and the transform it is read from --------------------------

void PhysicsWorld::Classify(int slot) {
  // Walks from the collider's own object up through its parents, so the nearest registered body
  // wins. The slot must not be in _bodyColliders already; callers that classify again run
  // Declassify first.
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  rec.body = nullptr;
  for (Transform* t = rec.collider->transform; t && !rec.body; t = t->parent()) rec.body = RegisteredBody(t->gameObject);
  if (rec.body) {
    rec.bodyPos = static_cast<int>(_bodyColliders.size());
    _bodyColliders.push_back(slot);
  }
}

void PhysicsWorld::Declassify(int slot) {
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  // Removes by moving the last entry into the gap: taking slot 4 out of [4, 7, 9] leaves [9, 7],
  // and slot 9's bodyPos becomes 0. If the slot is itself the last entry, it is overwritten with
  // itself and then popped.
  if (rec.bodyPos >= 0) {
    int last = _bodyColliders.back();
    _bodyColliders[static_cast<size_t>(rec.bodyPos)] = last;
    _records[static_cast<size_t>(last)].bodyPos = rec.bodyPos;
    _bodyColliders.pop_back();
    rec.bodyPos = -1;
  }
  rec.body = nullptr;
}

// Puts the record at the head of its transform's chain, so several colliders on one object are all
// reached from one hook.
void PhysicsWorld::Hook(int slot) {
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  Transform* t = rec.collider->transform;
  rec.nextOnTransform = t->_physicsHook;
  t->_physicsHook = slot;
}

void PhysicsWorld::Unhook(int slot) {
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  if (rec.pending) return;  // never hooked
  Transform* t = rec.collider->transform;
  // Walks the links and not the records, so removing the head updates the transform's hook by the
  // same assignment as any other entry.
  for (int* link = &t->_physicsHook; *link >= 0; link = &_records[static_cast<size_t>(*link)].nextOnTransform)
    if (*link == slot) {
      *link = rec.nextOnTransform;
      break;
    }
  rec.nextOnTransform = -1;
}

// ---- geometry -----------------------------------------------------------------------------------

void PhysicsWorld::DropPieces(int slot) {
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  for (size_t i = 0; i < rec.pieces.size(); ++i) {
    if (rec.pieces[i].proxy >= 0) _tree.DestroyProxy(rec.pieces[i].proxy);
    UnplaceForRays(slot, i);
  }
  rec.pieces.clear();
}

void PhysicsWorld::Rebuild(int slot) {
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  if (rec.inGrid) LeaveGrid(slot, false);  // moved or reshaped: no longer one that stands still
  Transform* t = rec.collider->transform;
  rec.seenStamp = t->changeStamp();
  ++_rebuilds;
  // Built into scratch storage and swapped in: a moving body allocates nothing per step.
  std::vector<Piece>& fresh = _scratchPieces;
  fresh.clear();
  BuildPieces(rec.collider->shape(), t->localToWorldMatrix(), fresh);
  enum : uint8_t { kPlace, kUpdateMover, kUpdateTree };
  std::vector<uint8_t>& how = _scratchHow;
  how.assign(fresh.size(), kPlace);
  if (fresh.size() == rec.pieces.size()) {
    for (size_t i = 0; i < fresh.size(); ++i) {
      const Piece& old = rec.pieces[i];
      fresh[i].proxy = old.proxy;
      b2Vec2 d = fresh[i].aabb.GetCenter() - old.aabb.GetCenter();
      _tree.MoveProxy(fresh[i].proxy, fresh[i].aabb, d);
      // For rays: updated in place while it stays in the same cells (or stays large).
      const bool fits = _movers.Fits(fresh[i].aabb);
      if (old.inMovers && fits && _movers.RangeOf(fresh[i].aabb) == old.moverCells) {
        fresh[i].inMovers = true;
        fresh[i].moverCells = old.moverCells;
        how[i] = kUpdateMover;
      } else if (old.rayProxy >= 0 && !fits) {
        fresh[i].rayProxy = old.rayProxy;
        _rayTree.MoveProxy(fresh[i].rayProxy, fresh[i].aabb, d);
        how[i] = kUpdateTree;
      } else {
        UnplaceForRays(slot, i);
      }
    }
  } else {
    DropPieces(slot);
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
  rec.pieces.swap(fresh);
  for (size_t i = 0; i < rec.pieces.size(); ++i) {
    SetLeaf(rec.pieces[i].proxy, slot, i);
    if (how[i] == kUpdateMover) _movers.Update(rec.pieces[i].moverCells, LeafOf(slot, i));
    else if (how[i] == kUpdateTree) _rayLeaves[static_cast<size_t>(rec.pieces[i].rayProxy)] = LeafOf(slot, i);
    else PlaceForRays(slot, i);
  }
  ++rec.version;
  ++_rayEdits;
}

void PhysicsWorld::SetLeaf(int proxy, int slot, size_t piece) {
  // Grows with room to spare, so rising proxy ids do not resize each time: id 100 beyond the end
  // makes 264 entries.
  if (static_cast<size_t>(proxy) >= _leaves.size()) _leaves.resize(static_cast<size_t>(proxy) * 2 + 64);
  _leaves[static_cast<size_t>(proxy)] = LeafOf(slot, piece);
}

// Copies what a query needs out of the record. The last value tells whether this is the collider's
// only piece; it stays right because a changed piece count makes new leaves for all of them.
Leaf PhysicsWorld::LeafOf(int slot, size_t piece) const {
  const ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  const Piece& p = rec.pieces[piece];
  return {p.aabb,  rec.serial, rec.collider->gameObject, rec.collider, slot, static_cast<uint32_t>(piece),
          p.isBox, rec.pieces.size() == 1};
}

void PhysicsWorld::PlaceForRays(int slot, size_t piece) {
  ++_rayEdits;
  Piece& p = _records[static_cast<size_t>(slot)].pieces[piece];
  if (_movers.Fits(p.aabb)) {
    p.inMovers = true;
    p.moverCells = _movers.RangeOf(p.aabb);
    _movers.Insert(p.moverCells, LeafOf(slot, piece));
    return;
  }
  p.rayProxy = _rayTree.CreateProxy(p.aabb, nullptr);
  ++_rayTreeSize;
  if (static_cast<size_t>(p.rayProxy) >= _rayLeaves.size()) _rayLeaves.resize(static_cast<size_t>(p.rayProxy) * 2 + 64);
  _rayLeaves[static_cast<size_t>(p.rayProxy)] = LeafOf(slot, piece);
}

void PhysicsWorld::UnplaceForRays(int slot, size_t piece) {
  ++_rayEdits;
  Piece& p = _records[static_cast<size_t>(slot)].pieces[piece];
  if (p.rayProxy >= 0) {
    _rayTree.DestroyProxy(p.rayProxy);
    --_rayTreeSize;
  }
  p.rayProxy = -1;
  if (p.inMovers) _movers.Remove(p.moverCells, slot, static_cast<uint32_t>(piece));
  p.inMovers = false;
}

// ---- the ray grid -------------------------------------------------------------------------------

void PhysicsWorld::LeaveGrid(int slot, bool keep) {
  ++_rayEdits;
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  rec.inGrid = false;
  for (size_t i = 0; i < rec.pieces.size(); ++i) {
    Piece& p = rec.pieces[i];
    _grid.Remove(p.aabb, slot, static_cast<uint32_t>(i));
    if (keep) PlaceForRays(slot, i);
  }
}

void PhysicsWorld::MaintainGrid() {
  // Built again once enough new standing colliders wait in the ray tree, or enough have left.
  if (_gridCandidates.size() >= 64 + _grid.live() / 8 || _grid.dead() > 64 + _grid.live()) RebuildGrid();
}

void PhysicsWorld::RebuildGrid() {
  ++_gridEpoch;
  ++_rayEdits;
  std::vector<int> members;
  auto gather = [&](int slot) {
    ColliderRecord& rec = _records[static_cast<size_t>(slot)];
    if (!rec.collider || rec.pending || rec.gridMark == _gridEpoch) return;
    rec.gridMark = _gridEpoch;
    // Placed once and never moved or reshaped since, and no body to carry it.
    if (rec.pieces.empty() || !(rec.inGrid || (!rec.body && rec.version == 1))) return;
    members.push_back(slot);
  };
  for (int slot : _gridSlots) gather(slot);
  for (int slot : _gridCandidates) gather(slot);
  _gridCandidates.clear();
  _gridScratch.clear();
  for (int slot : members)
    for (const Piece& p : _records[static_cast<size_t>(slot)].pieces) {
      Leaf leaf;
      leaf.box = p.aabb;
      _gridScratch.push_back(leaf);
    }
  _grid.Layout(_gridScratch);
  _gridScratch.clear();
  _gridSlots.clear();
  for (int slot : members) {
    ColliderRecord& rec = _records[static_cast<size_t>(slot)];
    bool fits = true;
    for (const Piece& p : rec.pieces) fits = fits && _grid.Fits(p.aabb);
    if (!fits) {
      if (rec.inGrid) {  // the grid it was in is gone: back to the ray tree
        rec.inGrid = false;
        for (size_t i = 0; i < rec.pieces.size(); ++i) PlaceForRays(slot, i);
      }
      continue;
    }
    rec.inGrid = true;
    _gridSlots.push_back(slot);
    for (size_t i = 0; i < rec.pieces.size(); ++i) {
      UnplaceForRays(slot, i);
      _gridScratch.push_back(LeafOf(slot, i));
    }
  }
  _grid.Build(_gridScratch);
  _gridScratch.clear();
}

bool PhysicsWorld::SyncRecord(int slot, bool force) {
  ColliderRecord& rec = _records[static_cast<size_t>(slot)];
  if (!rec.collider || rec.pending) return false;
  const Transform* t = rec.collider->transform;
  // The stamp taken at the last rebuild shows whether the pose is still current; force skips this
  // test for a shape that changed without a move.
  if (!force && t->changeStamp() == rec.seenStamp) return false;
  // Under a new parent it may belong to another body now: sorted out once the current pass over
  // the log is done.
  if (uint64_t h = t->hierarchyStamp(); h != rec.seenHierarchy) {
    rec.seenHierarchy = h;
    _reparented.push_back(slot);
  }
  Rebuild(slot);
  return true;
}

void PhysicsWorld::ReclassifyReparented() {
  while (!_reparented.empty()) {
    std::vector<int> list;
    // Swapped out before the loop, so the list being walked cannot change under it.
    list.swap(_reparented);
    for (int slot : list) {
      ColliderRecord& rec = _records[static_cast<size_t>(slot)];
      if (!rec.collider || rec.pending) continue;
      _free->RemoveCollider(slot);
      Declassify(slot);
      Classify(slot);
      if (rec.body && rec.inGrid) LeaveGrid(slot, true);
    }
  }
}

void PhysicsWorld::FlushPending() {
  if (_pending.empty()) return;
  std::vector<int> list;
  list.swap(_pending);
  for (int slot : list) {
    ColliderRecord& rec = _records[static_cast<size_t>(slot)];
    // Skips slots whose collider left while waiting. If the slot was reused it is listed twice,
    // and the second visit finds pending already false.
    if (!rec.collider || !rec.pending) continue;
    rec.pending = false;
    // Noted now, so the first later move does not look the body up again without a change of
    // parent.
    rec.seenHierarchy = rec.collider->transform->hierarchyStamp();
    Hook(slot);
    Classify(slot);
    Rebuild(slot);
    // Only colliders without a body may join the standing grid; whether they stood still is
    // checked when it is built.
    if (!rec.body) _gridCandidates.push_back(slot);
  }
}

// The fallback when the change log could not be read in full: each record's stamp is compared, and
// only the outdated ones are rebuilt.
void PhysicsWorld::SyncAll() {
  for (size_t slot = 0; slot < _records.size(); ++slot) SyncRecord(static_cast<int>(slot));
}

void PhysicsWorld::RefreshNow() {
  // Goes first, so new colliders are hooked before the log is read. A move they were already
  // placed with is then skipped by its stamp.
  FlushPending();
  // The log names every transform whose world pose may have changed, each once; the records hang
  // off the transforms, so the cost follows what moved and not the size of the level.
  if (_changes.HasNews()) {
    bool complete = _changes.Read([this](Transform* t) {
      for (int slot = t->_physicsHook; slot >= 0; slot = _records[static_cast<size_t>(slot)].nextOnTransform)
        SyncRecord(slot);
    });
    if (!complete) SyncAll();
  }
  if (!_reshaped.empty()) {
    std::vector<int> list;
    list.swap(_reshaped);
    for (int slot : list) {
      ColliderRecord& rec = _records[static_cast<size_t>(slot)];
      if (!rec.reshaped) continue;  // removed since
      rec.reshaped = false;
      // Forced, because a new shape leaves the transform's stamp as it was.
      SyncRecord(slot, true);
    }
  }
  // Bodies are settled before the grid is maintained, since having a body keeps a collider out of
  // it.
  ReclassifyReparented();
  MaintainGrid();
}

// ---- the frame ----------------------------------------------------------------------------------

void PhysicsWorld::BeginFrame() { DebugLines::FrameBegan(); }

// The order matters: the simulation reads refreshed pieces, and the trigger pass sees the poses
// that the simulation left behind.
void PhysicsWorld::FixedStep() {
  ++_step;
  Refresh();
  _free->Step(Time::fixedDeltaTime);
  Refresh();  // what the free bodies carried along (colliders of other bodies below them)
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
