#pragma once
// Internal to the physics world: a collider's shape turned into world-space convex pieces (Box2D
// shapes at the identity transform), and the distance tests queries and triggers use on them.
#include <array>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/mover_grid.h"

namespace bb::physics {

struct Piece {
  bool isCircle = false;
  bool isBox = false;  // an axis-aligned rectangle: its AABB is the shape
  b2PolygonShape polygon;
  b2CircleShape circle;
  b2AABB aabb;
  int proxy = -1;
  // Where ray casts find it: the ray tree (a proxy), the mover grid (its cells) or the tile grid.
  int rayProxy = -1;
  bool inMovers = false;
  CellRange moverCells;

  const b2Shape& shape() const {
    return isCircle ? static_cast<const b2Shape&>(circle) : static_cast<const b2Shape&>(polygon);
  }
};

// Appends the pieces of `desc` under `toWorld`; a shape with no area adds none.
void BuildPieces(const ShapeDesc2D& desc, const Affine& toWorld, std::vector<Piece>& out);

bool PieceContains(const Piece& piece, b2Vec2 p);
// Distance from a point to the piece's outline, 0 inside.
float PointDistance(const Piece& piece, b2Vec2 p);
// Distance between two pieces, 0 when they overlap.
float PieceDistance(const Piece& a, const Piece& b);
// Entering hit of a segment from outside; the start-inside case is the caller's.
bool PieceRayCast(const Piece& piece, const b2RayCastInput& input, b2RayCastOutput* output);

// Splits a simple polygon (counter-clockwise) into triangles; used for concave outlines.
void Triangulate(const std::vector<b2Vec2>& polygon, std::vector<std::array<b2Vec2, 3>>& out);

}  // namespace bb::physics
