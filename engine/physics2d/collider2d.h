#pragma once
// The shape of an object for the 2D physics world: queries see every enabled collider on the
// asked layers, triggers included; trigger events need a trigger and a Rigidbody2D on either side.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace bb {

class Rigidbody2D;

// A collider's shape in its object's local space, before the transform is applied.
struct ShapeDesc2D {
  enum class Kind { Box, Circle, Polygon } kind = Kind::Box;
  Vector2 offset;
  Vector2 size;                               // boxes
  float radius = 0;                           // circles
  const std::vector<Vector2>* points = nullptr;  // polygons, around the offset
};

class Collider2D : public Component {
 public:
  Collider2D();

  Vector2 offset;
  bool isTrigger = false;

  virtual ShapeDesc2D shape() const = 0;

  // The physics world reads the shape fields when the collider is enabled and whenever its
  // transform changes; code that changes them in place on an enabled collider says so here (the
  // setters do), and the next query sees the new shape.
  void ShapeChanged();
  void SetOffset(Vector2 value);

  // World-space box around the shape at the transform as it is now.
  Bounds bounds() const;
  // The nearest enabled body on this object or above it; null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  bool OverlapPoint(Vector2 point) const;

  void OnEnable() override;
  void OnDisable() override;

  // Physics world bookkeeping.
  int _slot = -1;
  uint64_t _serial = 0;  // creation order, which keeps event order deterministic

 private:
  // The last bounds worked out, for the shape (boxes and circles: a polygon's points may change
  // unseen) and the transform's change stamp they were worked out at.
  mutable Bounds _bounds;
  mutable ShapeDesc2D _boundsShape;
  mutable uint64_t _boundsStamp = ~uint64_t{0};
};

}  // namespace bb
