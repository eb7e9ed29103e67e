#pragma once
// Timed moves of a transform from one point to another (and back). Each call returns a routine the
// caller starts on one of its own behaviours; it stops with that behaviour's object, and also when
// the moved object is gone. Progress follows scaled frame time, so a paused game holds the move.
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace bb {

class Transform;

class ZebMoveObject {
 public:
  ZebMoveObject() = delete;

  // Leaves the start in the first frame, lands exactly on the end in the last one, then switches on
  // the moved object's 2D collider (an item released by a block becomes collectable on arrival).
  static Routine MoveObject(Transform* movingObject, Vector3 origin, Vector3 destination, float time);
  // There and back, `time` each way; colliders are left as they are.
  static Routine BounceObject(Transform* movingObject, Vector3 origin, Vector3 destination, float time);
};

}  // namespace bb
