/*
 * Steers a walking pickup by giving its TamberController a horizontal force every frame and
 * reading that controller's collision state back. Awake looks up the components and the ground
 * mask once; Update then sets the speed and runs the wall and edge tests, which share _direction
 * and flip it through ChangeDirection. Touching a CharacterBehavior ends the walk by deactivating
 * the object.
 */
#include "game/world/mushroom.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/physics2d/box_collider2d.h"
#include "game/core/game_audio.h"
#include "game/core/zeb_animator.h"
#include "game/core/zeb_debug.h"
#include "game/physics/tamber_controller.h"
#include "game/player/character_behavior.h"

namespace bb {

void Mushroom::Awake() {
  _controller = GetComponent<TamberController>();
  _direction = GoesRightInitially ? Vector2(1, 0) : Vector2(-1, 0);
  _animator = GetComponent<Animator>();
  _box = GetComponent<BoxCollider2D>();
  _groundMask = LayerMask::GetMask({"Platforms"});
}

void Mushroom::Update() {
  if (!_controller) return;
  // It never jumps: when the controller has just pushed it out of ground (the block it rose from
  // is still bouncing under it), the push must not carry on as a leap.
  if (_controller->State().IsCollidingBelow && _controller->Speed().y > 0) _controller->SetVerticalForce(0);
  // The force uses the direction from before this frame's tests, so a turn reaches the controller
  // one frame later.
  _controller->SetHorizontalForce(Speed * _direction.x);
  CheckForWalls();
  if (AvoidFalling) CheckForHoles();
  if (_animator) UpdateAnimator();
}

void Mushroom::UpdateAnimator() { ZebAnimator::UpdateAnimatorFloat(_animator, "Speed", std::fabs(_controller->Speed().x)); }

// Turns only for a wall on the side it walks towards: one still reported behind it after a turn
// does not flip it back.
void Mushroom::CheckForWalls() {
  const TamberControllerState& state = _controller->State();
  if ((_direction.x < 0 && state.IsCollidingLeft) || (_direction.x > 0 && state.IsCollidingRight)) ChangeDirection();
}

void Mushroom::CheckForHoles() {
  const float halfWidth = _box ? std::fabs(_box->bounds().size().x) * 0.5f : 0;
  const Vector3 p = transform->position();
  // The ray starts ahead of the box's front edge: at x 5, walking left with half width 0.5 and
  // offset 0.1, it starts at 5 - 0.6 = 4.4.
  const Vector2 origin(p.x + _direction.x * (HoleDetectionOffset.x + halfWidth),
                       p.y + HoleDetectionOffset.y - transform->localScale().y * 0.5f);
  RaycastHit2D hit =
      ZebDebug::RayCast(origin, Vector2(0, -1), HoleDetectionRaycastLength, _groundMask, Color::yellow(), true);
  if (!hit.collider) ChangeDirection();
}

void Mushroom::ChangeDirection() {
  _direction = -_direction;
  Vector3 scale = transform->localScale();
  scale.x = -scale.x;
  transform->SetLocalScale(scale);
}

void Mushroom::OnTriggerEnter2D(Collider2D* other) {
  auto* player = other ? other->GetComponent<CharacterBehavior>() : nullptr;
  if (!player) return;
  player->GetMushRoom();
  if (GameAudio* audio = GameAudio::Current()) audio->PlayHitMushRoom();
  gameObject->SetActive(false);
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<Mushroom>("Mushroom")
      .Field("Speed", &Mushroom::Speed)
      .Field("GoesRightInitially", &Mushroom::GoesRightInitially)
      .Field("AvoidFalling", &Mushroom::AvoidFalling)
      .Field("HoleDetectionOffset", &Mushroom::HoleDetectionOffset)
      .Field("HoleDetectionRaycastLength", &Mushroom::HoleDetectionRaycastLength);
}

}  // namespace bb
