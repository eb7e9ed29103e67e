#pragma once
// A mushroom: it walks along the ground by its own TamberController, turns back at walls and, when
// AvoidFalling is set, at the edge of ground on the "Platforms" layer; the player who touches it
// gets the mushroom form (CharacterBehavior::GetMushRoom) and the mushroom is gone. It walks from
// the frame it is created, also while a block is still raising it.
//
// Set-up: a trigger BoxCollider2D and a TamberController on the same object; optionally an
// Animator with the float "Speed".
#include "engine/core/behaviour.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace bb {

class Animator;
class BoxCollider2D;
class TamberController;

class Mushroom : public Behaviour {
 public:
  float Speed = 0;                  // walking speed, units per second (the template sets it)
  bool GoesRightInitially = true;
  bool AvoidFalling = false;        // turn back at platform edges instead of walking off
  Vector3 HoleDetectionOffset;      // extra offset of the edge ray's origin: x forwards, y upwards
  float HoleDetectionRaycastLength = 1.0f;
  TamberController* _controller = nullptr;
  Vector2 _direction;
  Animator* _animator = nullptr;

  void Awake() override;
  void Update() override;
  virtual void UpdateAnimator();
  virtual void CheckForWalls();
  virtual void CheckForHoles();
  virtual void ChangeDirection();
  void OnTriggerEnter2D(Collider2D* other) override;

 private:
  // Looked up once: the edge test runs every frame.
  BoxCollider2D* _box = nullptr;
  LayerMask _groundMask;
};

}  // namespace bb
