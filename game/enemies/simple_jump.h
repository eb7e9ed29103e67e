#pragma once
// A hopper: every coolDownToJump seconds it jumps (7.5 units/s sideways, 15 up). While it does not
// see the player it hops back and forth; once its sight ray finds the player it jumps towards the
// player. It stops dead whenever it lands. Each jump mirrors it to the jump's side at the fixed
// size 0.45, so its sprites are drawn for that scale.
//
// Set-up: BoxCollider2D and TamberController on the same object; optionally an Animator with the
// bool "Jump".
#include "engine/core/behaviour.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace bb {

class Animator;
class TamberController;

class SimpleJump : public Behaviour {
 public:
  TamberController* _controller = nullptr;
  float coolDownToJump = 0;  // seconds between jumps
  float _timer = 0;          // seconds since the last jump, in the air too
  float _direction = -1;     // of the next patrol jump
  bool isWaiting = true;     // the player is not in sight: patrol
  Animator* _animator = nullptr;
  float raycastLenght = 0;   // length of the sight ray
  Vector2 _directionCheck{-1, 1};
  Transform* _target = nullptr;

  void Start() override;
  void Update() override;

  bool CheckNearbyPlayer();
  void Jump(float direction);

 private:
  Weak<Transform> _targetRef;
  LayerMask _sightMask;  // "Player", read before the first frame
  float _jumpStepTime = -1;  // the fixed-step clock when it last jumped
};

}  // namespace bb
