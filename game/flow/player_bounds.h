#pragma once
// Keeps the player inside the camera's box, edge by edge: an edge is ignored, holds the player, or
// kills it and puts it back inside. The top, bottom and right edges stay where the view was when
// the level started (the right edge is the first screen's, so a scrolling level leaves it at
// Nothing); the left edge follows the camera, so the player cannot walk back out of the view.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace bb {

class BoxCollider2D;
class CharacterBehavior;

class PlayerBounds : public Behaviour {
 public:
  enum class BoundsBehavior { Nothing = 0, Constrain = 1, Kill = 2 };

  BoundsBehavior Above = BoundsBehavior::Nothing;
  BoundsBehavior Below = BoundsBehavior::Nothing;
  BoundsBehavior Left = BoundsBehavior::Nothing;
  BoundsBehavior Right = BoundsBehavior::Nothing;

  void Start() override;
  void Update() override;
  // Kill (if asked), then the player stands at `constrainedPosition` (depth 0).
  void ApplyBoundsBehavior(BoundsBehavior behavior, Vector2 constrainedPosition);

  const Bounds& bounds() const { return _bounds; }

 private:
  Bounds _bounds;  // empty without a camera
  Weak<CharacterBehavior> _player;
  Weak<BoxCollider2D> _boxCollider;
};

}  // namespace bb
