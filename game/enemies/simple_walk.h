#pragma once
// A patrol walker: walks left or right at currentSpeed through its TamberController, turns at
// walls and, with AvoidFalling, at platform edges. With waitingPlayer it stands still while the
// player is a view width or more away. The snail drives it (speed, direction, edges).
//
// Set-up: BoxCollider2D and TamberController on the same object; optionally an Animator with the
// float "Speed". ChangeDirection mirrors the object, so the sprite should face the way of the first
// steps at its template scale.
#include "engine/core/behaviour.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace bb {

class Animator;
class BoxCollider2D;
class TamberController;

class SimpleWalk : public Behaviour {
 public:
  float Speed = 0;         // units per second
  float currentSpeed = 0;  // in use: Speed at wake-up, 0 while waiting, the snail's values
  bool GoesRightInitially = true;
  bool AvoidFalling = false;
  Vector3 HoleDetectionOffset;            // of the edge ray's origin: x forwards, y upwards
  float HoleDetectionRaycastLength = 1.0f;
  TamberController* _controller = nullptr;
  Vector2 _direction;  // x is +1 or -1
  Animator* _animator = nullptr;
  bool waitingPlayer = false;
  Transform* target = nullptr;  // the player, found at wake-up when waitingPlayer is set

  void Awake() override;
  void Update() override;

  virtual void UpdateAnimator();
  virtual void CheckForWalls();
  virtual void CheckForHoles();
  virtual void ChangeDirection();

 private:
  Weak<Transform> _target;
  Weak<BoxCollider2D> _box;
  LayerMask _holeMask;  // "Platforms", read once at wake-up
};

}  // namespace bb
