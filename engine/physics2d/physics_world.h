#pragma once
// Internal to engine/physics2d: the world every collider and body registers with. It keeps one
// Box2D broadphase tree of world-space pieces for overlap queries and trigger pairs, the same
// pieces once more for ray casts (those standing still in one grid, the others in a grid of their
// own, or a second tree when large), and hands the free
// (dynamic) bodies to a small Box2D simulation (free_bodies.h). Public code goes through
// Physics2D, Collider2D and Rigidbody2D. Pieces follow the transforms through their change log:
// each transform carries the first of its records (Transform::_physicsHook), chained from there.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics2d/collider_geometry.h"
#include "engine/physics2d/raycast_hit2d.h"
#include "engine/physics2d/mover_grid.h"
#include "engine/physics2d/packed_boxes.h"
#include "engine/physics2d/tile_grid.h"

namespace bb {
class Behaviour;
class Collider2D;
class Rigidbody2D;
}  // namespace bb

namespace bb::physics {

class FreeBodies;

// The behaviours of one object, kept between events; rebuilt when the object's component list
// has changed (by count or by its last entry).
struct Listeners {
  const GameObject* object = nullptr;
  size_t count = 0;
  const Component* last = nullptr;
  std::vector<Behaviour*> behaviours;
  const std::vector<Behaviour*>& Of(const GameObject* go);
};

struct ColliderRecord {
  Collider2D* collider = nullptr;  // null: a free slot
  uint64_t serial = 0;
  std::vector<Piece> pieces;
  Rigidbody2D* body = nullptr;  // the attached body
  bool pending = true;          // enabled, not yet placed
  bool reshaped = false;        // waiting in the reshaped list
  int bodyPos = -1;             // index among the colliders that belong to a body
  int nextOnTransform = -1;     // the next record built from the same transform
  uint64_t seenStamp = 0;       // the transform's change stamp when the pieces were built
  uint64_t seenHierarchy = 0;   // and its hierarchy stamp when the body was looked up
  int pairCount = 0;
  uint32_t version = 0;         // bumped whenever the pieces change
  bool inGrid = false;          // its pieces are in the ray grid, not in the ray tree
  uint32_t gridMark = 0;        // the grid build that last looked at it
  Listeners ownListeners, bodyListeners;
};

struct TriggerPair {
  Collider2D* a;  // the earlier created
  Collider2D* b;
  int slotA, slotB;
  uint64_t generation;
  int64_t seenStep;
};

class PhysicsWorld : public EngineSystem {
 public:
  static PhysicsWorld& Get();

  static constexpr float kTouch = 0.01f;   // colliders this close overlap for trigger events

  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);

  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask);
  void Overlap(Vector2 centre, float radius, uint32_t mask, std::vector<Collider2D*>* all, Collider2D** first);

  // Places the newly enabled colliders and re-reads exactly those whose transforms changed (or
  // whose shape was reported changed) since they were last read. Before every query and step.
  void Refresh() {
    if (!_pending.empty() || !_reshaped.empty() || _changes.HasNews()) RefreshNow();
  }
  void Reshaped(Collider2D* c);
  void LayerMatrixChanged();

  // Free-body state for Rigidbody2D.
  Vector2 BodyVelocity(const Rigidbody2D* rb) const;
  void SetBodyVelocity(Rigidbody2D* rb, Vector2 v);
  float BodyAngularVelocity(const Rigidbody2D* rb) const;
  void SetBodyAngularVelocity(Rigidbody2D* rb, float degPerSec);
  void AddBodyForce(Rigidbody2D* rb, Vector2 force, bool impulse);

  void BeginFrame() override;
  void FixedStep() override;
  void SceneUnloaded() override;

  // Read by the free-body simulation.
  const std::vector<ColliderRecord>& records() const { return _records; }
  // In no order; each body's `_joined` tells the order they entered in.
  const std::vector<Rigidbody2D*>& bodies() const { return _bodies; }
  const std::vector<int>& bodyColliders() const { return _bodyColliders; }
  template <class F>
  void QueryPieces(const b2AABB& box, F&& fn) const;
  // The same pieces (and maybe others near them, some more than once) found through the ray
  // structures, which keep standing and moving ones apart; for callers to whom order and repeats
  // make no difference. Each piece whose bounds touch the box is among them: fn(const Leaf&),
  // whose serial, object and collider are the record's, at hand without reading the record.
  template <class F>
  void QueryPiecesAnyOrder(const b2AABB& box, F&& fn) const;
  // Rebuilds a record whose transform changed since it was built (or always, when forced).
  bool SyncRecord(int slot, bool force = false);

  size_t colliderCount() const { return _records.size() - _freeSlots.size(); }
  size_t pairCount() const { return _pairs.size(); }
  // Records rebuilt since start-up, for tests that show what was re-read.
  uint64_t rebuildCount() const { return _rebuilds; }

 private:
  PhysicsWorld();

  int AllocSlot();
  void RefreshNow();
  void FlushPending();
  void SyncAll();
  void Classify(int slot);
  void Declassify(int slot);
  void Hook(int slot);
  void Unhook(int slot);
  void Rebuild(int slot);
  void DropPieces(int slot);
  void Reclassify(Transform* root);
  void ReclassifyReparented();

  void TriggerPass();
  ColliderRecord* RecordOf(int slot, const Collider2D* c);
  void SendAbout(int slot, Collider2D* self, int kind, Collider2D* other);
  std::vector<TriggerPair> TakePairsOf(int slot);
  void DeliverExits(Collider2D* removed, std::vector<TriggerPair>& ended);

  void SetLeaf(int proxy, int slot, size_t piece);
  Leaf LeafOf(int slot, size_t piece) const;
  void PlaceForRays(int slot, size_t piece);
  void UnplaceForRays(int slot, size_t piece);
  void LeaveGrid(int slot, bool keep);
  void MaintainGrid();
  void RebuildGrid();
  // Whether the pieces gathered near the last short ray still stand for every piece in `box`.
  bool NearbyCovers(const b2AABB& box) const;
  void GatherNearby(const b2AABB& box);
  // Every piece of the ray structures (tile grid, mover grid, ray tree) whose box touches `box`,
  // in no stated order: fn(const Leaf&).
  template <class F>
  void ForEachRayLeaf(const b2AABB& box, F&& fn) const;

  b2DynamicTree _tree;
  std::vector<Leaf> _leaves;  // by proxy id
  // For ray casts only: answers do not depend on the order pieces are visited in, so they may be
  // kept apart by how they move. The main tree above keeps the order the rest relies on.
  TileGrid _grid;
  MoverGrid _movers;                 // the other pieces, but for a few large ones
  b2DynamicTree _rayTree;            // those large ones
  size_t _rayTreeSize = 0;
  std::vector<Leaf> _rayLeaves;      // by ray-tree proxy id
  std::vector<int> _gridSlots;       // in the grid (some may have left since)
  std::vector<int> _gridCandidates;  // placed without a body since the last build
  std::vector<Leaf> _gridScratch;
  uint32_t _gridEpoch = 0;
  b2AABB _extent{};
  bool _hasExtent = false;
  // A body's short rays (a controller casts some twenty a step, all within a tile or so of it)
  // look through one list of the pieces around them, gathered once from the ray structures and
  // good until any piece is placed, moved or removed: `_rayEdits` counts those.
  uint64_t _rayEdits = 0;
  uint64_t _nearbyEdits = ~uint64_t{0};
  b2AABB _nearbyBox{};
  std::vector<Leaf> _nearby;
  PackedBoxes _nearbyBoxes;            // their boxes, for the first test of every ray
  std::vector<uint32_t> _nearbyPicked;  // scratch: those a ray's bounds touch
  std::vector<ColliderRecord> _records;
  std::vector<int> _freeSlots;
  std::vector<int> _pending;
  std::vector<int> _reshaped;
  std::vector<int> _bodyColliders;  // the colliders that belong to a body, for triggers and free bodies
  std::vector<int> _reparented;     // seen under a new parent during a pass
  TransformChangeReader _changes;
  uint64_t _rebuilds = 0;
  std::vector<Piece> _scratchPieces;
  std::vector<uint8_t> _scratchHow;
  std::vector<Rigidbody2D*> _bodies;
  uint64_t _bodiesJoined = 0;
  std::unordered_map<uint64_t, TriggerPair> _pairs;
  uint64_t _nextGeneration = 1;
  int64_t _step = 0;
  std::unique_ptr<FreeBodies> _free;
};

template <class F>
void PhysicsWorld::QueryPieces(const b2AABB& box, F&& fn) const {
  struct Cb {
    const PhysicsWorld* w;
    F* fn;
    bool QueryCallback(int32 proxy) {
      const Leaf& leaf = w->_leaves[static_cast<size_t>(proxy)];
      (*fn)(leaf.slot, static_cast<size_t>(leaf.piece));
      return true;
    }
  } cb{this, &fn};
  _tree.Query(&cb, box);
}

template <class F>
void PhysicsWorld::ForEachRayLeaf(const b2AABB& box, F&& fn) const {
  _grid.Box(box, fn);
  _movers.Box(box, fn);
  if (_rayTreeSize == 0) return;
  struct Cb {
    const PhysicsWorld* w;
    F* fn;
    const b2AABB* box;
    bool QueryCallback(int32 proxy) {
      // The tree answers by its fattened boxes; the grids by the pieces' own.
      const Leaf& leaf = w->_rayLeaves[static_cast<size_t>(proxy)];
      if (b2TestOverlap(leaf.box, *box)) (*fn)(leaf);
      return true;
    }
  } cb{this, &fn, &box};
  _rayTree.Query(&cb, box);
}

template <class F>
void PhysicsWorld::QueryPiecesAnyOrder(const b2AABB& box, F&& fn) const {
  // A little wider than asked, for rounding: whatever touches the box is found.
  b2AABB wide = box;
  wide.lowerBound -= b2Vec2(0.05f, 0.05f);
  wide.upperBound += b2Vec2(0.05f, 0.05f);
  ForEachRayLeaf(wide, [&](const Leaf& leaf) { fn(leaf); });
}

}  // namespace bb::physics
