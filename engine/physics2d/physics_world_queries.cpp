// Ray and overlap queries: rays through the ray structures (standing pieces in the tile grid,
// moving ones in the mover grid, large ones in the ray tree), overlaps through the main tree.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics_world.h"

namespace bb::physics {
namespace {

bool OnMask(const GameObject* go, uint32_t mask) {
  int layer = go->layer;
  return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

bool BoxContains(const b2AABB& b, b2Vec2 p) {
  return p.x >= b.lowerBound.x && p.x <= b.upperBound.x && p.y >= b.lowerBound.y && p.y <= b.upperBound.y;
}

// Entering hit of the segment p + t d (t in 0..1) on an axis-aligned box, from outside.
bool RayBox(const b2AABB& b, b2Vec2 p, b2Vec2 d, float* fraction, b2Vec2* normal) {
  float tmin = 0, tmax = 1;
  b2Vec2 n(0, 0);
  const float lo[2] = {b.lowerBound.x, b.lowerBound.y}, hi[2] = {b.upperBound.x, b.upperBound.y};
  const float o[2] = {p.x, p.y}, v[2] = {d.x, d.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (v[axis] == 0) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
      continue;
    }
    float inv = 1.f / v[axis];
    float t1 = (lo[axis] - o[axis]) * inv, t2 = (hi[axis] - o[axis]) * inv;
    float sign = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      n = axis == 0 ? b2Vec2(sign, 0) : b2Vec2(0, sign);
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (n.x == 0 && n.y == 0) return false;  // started inside: the caller's case
  *fraction = tmin;
  *normal = n;
  return true;
}

// How far a ray needs to go to leave everything there is: long rays lose precision in Box2D's
// fractions, and an unbounded one would overflow.
// The root of the largest square is the largest root, to the bit.
float ReachWithin(const b2AABB& extent, b2Vec2 origin) {
  float far2 = 0;
  for (b2Vec2 corner : {extent.lowerBound, extent.upperBound, b2Vec2(extent.lowerBound.x, extent.upperBound.y),
                        b2Vec2(extent.upperBound.x, extent.lowerBound.y)}) {
    const b2Vec2 c = origin - corner;
    far2 = std::max(far2, c.x * c.x + c.y * c.y);
  }
  return b2Sqrt(far2) + 1.f;
}

// A ray's length, cut to that reach; never less than 1, so shorter rays need not ask.
float LengthWithin(const b2AABB& extent, b2Vec2 origin, float distance) {
  return distance <= 1 ? distance : std::min(distance, ReachWithin(extent, origin));
}

// Rays no longer than this, and no farther out than kNearbyFar, look through the pieces gathered
// around them; the gathering reaches kNearbyMargin beyond the ray, so the next rays of the same
// body find them there too.
constexpr float kNearbyLength = 2;
constexpr float kNearbyMargin = 1;
constexpr float kNearbyFar = 1e5f;

bool Near(b2Vec2 p) { return std::fabs(p.x) < kNearbyFar && std::fabs(p.y) < kNearbyFar; }  // false for NaN

// The bounds of the segment p + t d (t in 0..1), widened for the rounding of its points and of
// the hit tests: every piece a test could find touches them.
b2AABB SegmentBounds(b2Vec2 p, b2Vec2 d) {
  const b2Vec2 q = p + d;
  const float far = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(q.x), std::fabs(q.y)});
  const float slack = 1e-3f + 64 * FLT_EPSILON * far;
  b2AABB b;
  b.lowerBound = b2Min(p, q) - b2Vec2(slack, slack);
  b.upperBound = b2Max(p, q) + b2Vec2(slack, slack);
  return b;
}

bool Inside(const b2AABB& inner, const b2AABB& outer) {
  return inner.lowerBound.x >= outer.lowerBound.x && inner.lowerBound.y >= outer.lowerBound.y &&
         inner.upperBound.x <= outer.upperBound.x && inner.upperBound.y <= outer.upperBound.y;
}

}  // namespace

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask) {
  Refresh();
  MaintainGrid();
  RaycastHit2D hit;
  if (!_hasExtent || mask == 0) return hit;
  // Most rays go along an axis with a unit direction: its length is 1 and dividing by it changes
  // nothing, so the root and the division (a long chain of waits) are left out.
  float dirLength = 1;
  Vector2 unit = direction;
  if (direction.sqrMagnitude() != 1) {
    dirLength = direction.magnitude();
    unit = dirLength > 0 && std::isfinite(dirLength) ? direction / dirLength : Vector2{};
  }
  if (!(distance >= 0)) distance = 0;  // negative or NaN: only the start point counts
  b2Vec2 p1(origin.x, origin.y);
  float length = dirLength > 0 ? LengthWithin(_extent, p1, distance) : 0.f;
  b2RayCastInput input;
  input.p1 = p1;
  input.p2 = p1 + length * b2Vec2(unit.x, unit.y);
  input.maxFraction = 1;
  const b2Vec2 delta = input.p2 - input.p1;

  struct Best {
    float fraction = 2;
    uint64_t serial = 0;
    int slot = -1;
    b2Vec2 normal{0, 0};
    Collider2D* collider = nullptr;
    bool onePiece = true;
  } best;
  // The colliders on the mask met at distance 0: with one, it is the answer whatever the order.
  int zeroSlot = -1;
  bool severalAtZero = false;
  auto consider = [&](const Leaf& leaf) {
    // A piece off the mask changes nothing below, and moving boxes of other layers (enemies
    // beside a walker) are most of what short rays meet: the layer first.
    if (!OnMask(leaf.object, mask)) return;
    float f;
    b2Vec2 n;
    if (leaf.isBox ? BoxContains(leaf.box, p1)
                   : PieceContains(_records[static_cast<size_t>(leaf.slot)].pieces[leaf.piece], p1)) {
      f = 0;
      n = b2Vec2(-unit.x, -unit.y);
    } else if (length <= 0) {
      return;
    } else if (leaf.isBox) {
      if (!RayBox(leaf.box, p1, delta, &f, &n)) return;
    } else {
      b2RayCastOutput out;
      if (!PieceRayCast(_records[static_cast<size_t>(leaf.slot)].pieces[leaf.piece], input, &out)) return;
      f = out.fraction;
      n = out.normal;
    }
    if (f == 0 && leaf.slot != zeroSlot) {
      severalAtZero = zeroSlot >= 0;
      zeroSlot = leaf.slot;
    }
    if (f > best.fraction || (f == best.fraction && leaf.serial >= best.serial)) return;
    best = {f, leaf.serial, leaf.slot, n, leaf.collider, leaf.onePiece};
  };

  struct RayCb {
    decltype(consider)* fn;
    Best* best;
    const std::vector<Leaf>* leaves;
    bool findAllAtZero;
    float RayCastCallback(const b2RayCastInput&, int32 proxy) {
      (*fn)((*leaves)[static_cast<size_t>(proxy)]);
      // Clips the rest of the walk to the nearest hit so far; 0 (start inside) ends it, unless
      // all the pieces it starts inside are wanted.
      if (best->slot < 0) return -1.f;
      return best->fraction > 0 || !findAllAtZero ? best->fraction : std::numeric_limits<float>::min();
    }
  };
  struct QueryCb {
    decltype(consider)* fn;
    const std::vector<Leaf>* leaves;
    bool QueryCallback(int32 proxy) {
      (*fn)((*leaves)[static_cast<size_t>(proxy)]);
      return true;
    }
  };
  b2AABB start;
  start.lowerBound = p1;
  start.upperBound = p1;
  if (length > 0) {
    // The nearest hit (the earliest created among equals) is the same whatever order the pieces
    // are looked at in, and whatever else is looked at: a short ray looks at the pieces gathered
    // around it; a long one walks the standing ones in their grid, the moving ones in theirs,
    // then the few large ones in the ray tree, clipped to the nearest hit so far.
    if (length <= kNearbyLength && Near(p1) && Near(p1 + delta)) {
      const b2AABB bounds = SegmentBounds(p1, delta);
      if (!NearbyCovers(bounds)) GatherNearby(bounds);
      // Picked four at a time (most of them miss, unpredictably), then looked at in the same
      // order as the list.
      const uint32_t* picked = _nearbyPicked.data();
      const size_t count = _nearbyBoxes.Touching(bounds, _nearbyPicked.data());
      for (size_t k = 0; k < count; ++k) consider(_nearby[picked[k]]);
    } else {
      _grid.Segment(p1, delta, best.fraction, consider);
      _movers.Segment(p1, delta, best.fraction, consider);
      if (_rayTreeSize > 0 && (best.slot < 0 || best.fraction > 0)) {
        b2RayCastInput clipped = input;
        if (best.slot >= 0) clipped.maxFraction = best.fraction;
        RayCb cb{&consider, &best, &_rayLeaves, true};
        _rayTree.RayCast(&cb, clipped);
      } else if (_rayTreeSize > 0) {
        QueryCb cb{&consider, &_rayLeaves};  // the others it may start inside
        _rayTree.Query(&cb, start);
      }
    }
    if (best.slot >= 0 && (best.fraction == 0 ? severalAtZero : !best.onePiece)) {
      // Where the order of the walk decides, the walk of the main tree decides as it always has:
      // it ends at the first piece on the mask the ray starts inside (or meets at once), and of
      // the pieces of one collider (a concave outline) hit at the same point it keeps the first
      // it meets, with its normal.
      best = Best{};
      if (severalAtZero && std::fabs(p1.x) < 1e5f && std::fabs(p1.y) < 1e5f) {
        // That walk visits the leaves in a fixed order and never passes over one holding the
        // start point: the same order, restricted to the leaves at the start, gives its answer.
        struct FirstAtZero {
          decltype(consider)* fn;
          Best* best;
          const std::vector<Leaf>* leaves;
          bool QueryCallback(int32 proxy) {
            (*fn)((*leaves)[static_cast<size_t>(proxy)]);
            return !(best->slot >= 0 && best->fraction == 0);
          }
        } cb{&consider, &best, &_leaves};
        _tree.Query(&cb, start);
      } else {
        RayCb cb{&consider, &best, &_leaves, false};
        _tree.RayCast(&cb, input);
      }
    }
  } else {
    QueryCb cb{&consider, &_leaves};
    _tree.Query(&cb, start);
  }
  if (best.slot < 0) return hit;
  hit.collider = best.collider;
  hit.distance = best.fraction * length;
  hit.point = best.fraction == 0 ? origin : origin + unit * hit.distance;
  hit.normal = {best.normal.x, best.normal.y};
  hit.fraction = distance > 0 && std::isfinite(distance) ? hit.distance / distance : 0.f;
  return hit;
}

bool PhysicsWorld::NearbyCovers(const b2AABB& box) const {
  return _nearbyEdits == _rayEdits && Inside(box, _nearbyBox);
}

void PhysicsWorld::GatherNearby(const b2AABB& box) {
  _nearbyBox = box;
  _nearbyBox.lowerBound -= b2Vec2(kNearbyMargin, kNearbyMargin);
  _nearbyBox.upperBound += b2Vec2(kNearbyMargin, kNearbyMargin);
  _nearbyEdits = _rayEdits;
  _nearby.clear();
  _nearbyBoxes.Clear();
  ForEachRayLeaf(_nearbyBox, [this](const Leaf& leaf) {
    _nearby.push_back(leaf);
    _nearbyBoxes.Add(leaf.box);
  });
  if (_nearbyPicked.size() < _nearby.size()) _nearbyPicked.resize(_nearby.capacity());
}

void PhysicsWorld::Overlap(Vector2 centre, float radius, uint32_t mask, std::vector<Collider2D*>* all,
                           Collider2D** first) {
  Refresh();
  MaintainGrid();
  if (first) *first = nullptr;
  if (!_hasExtent || mask == 0) return;
  if (!(radius >= 0)) radius = 0;
  constexpr float kSlack = 1e-6f;
  b2Vec2 c(centre.x, centre.y);
  b2AABB box;
  box.lowerBound = c - b2Vec2(radius + kSlack, radius + kSlack);
  box.upperBound = c + b2Vec2(radius + kSlack, radius + kSlack);
  const ColliderRecord* best = nullptr;
  std::vector<const ColliderRecord*> found;
  // The answer is the earliest made of what is found, and the list is sorted and without repeats:
  // the grids, which keep the small moving pieces apart from the tiles, do for the whole tree.
  QueryPiecesAnyOrder(box, [&](const Leaf& leaf) {
    if (!OnMask(leaf.object, mask)) return;
    const ColliderRecord& rec = _records[static_cast<size_t>(leaf.slot)];
    if (PointDistance(rec.pieces[leaf.piece], c) > radius + kSlack) return;
    if (!best || rec.serial < best->serial) best = &rec;
    if (all) found.push_back(&rec);
  });
  if (first && best) *first = best->collider;
  if (all) {
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (auto* rec : found) all->push_back(rec->collider);
  }
}

}  // namespace bb::physics
