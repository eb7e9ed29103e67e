/*
 * Walks a body back and forth by handing its controller a horizontal speed every frame. Update
 * applies speed and direction first and checks walls, holes and the player's distance afterwards,
 * so a turn or a stop shows in the next frame's force. currentSpeed and _direction are shared
 * state that the snail also writes; turns made here go through ChangeDirection, which mirrors the
 * sprite as well.
 */
#include "game/enemies/simple_walk.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/physics2d/box_collider2d.h"
#include "game/core/game_manager.h"
#include "game/core/level_flow.h"
#include "game/core/zeb_animator.h"
#include "game/core/zeb_debug.h"
#include "game/physics/tamber_controller.h"

namespace bb {

void SimpleWalk::Awake() {
  _controller = GetComponent<TamberController>();
  _direction = GoesRightInitially ? Vector2(1, 0) : Vector2(-1, 0);
  _animator = GetComponent<Animator>();
  if (waitingPlayer)
    if (GameObject* player = GameObject::FindWithTag("Player")) {
      target = player->transform;
      _target = target;
    }
  // Copied once, so a later change of Speed alone does not alter the walk unless waitingPlayer
  // makes Update copy it again.
  currentSpeed = Speed;
  _box = GetComponent<BoxCollider2D>();
  _holeMask = LayerMask::GetMask({"Platforms"});
}

void SimpleWalk::Update() {
  if (!_controller) return;
  _controller->SetHorizontalForce(currentSpeed * _direction.x);
  CheckForWalls();
  if (AvoidFalling) CheckForHoles();
  if (_animator) UpdateAnimator();
  if (waitingPlayer) {
    LevelCamera* camera = LevelCamera::Current();
    Transform* player = _target.get();
    if (camera && player) {
      const float away = Mathf::Abs(transform->position().x - player->position().x);
      // With bounds 28 units wide, a player 27 away makes it walk and one 28 away makes it stand.
      // Without a camera or a player, currentSpeed stays as it is.
      currentSpeed = camera->CameraBounds().size().x > away ? Speed : 0;
    }
  }
}

void SimpleWalk::UpdateAnimator() { ZebAnimator::UpdateAnimatorFloat(_animator, "Speed", Mathf::Abs(_controller->Speed().x)); }

void SimpleWalk::CheckForWalls() {
  const auto& state = _controller->State();
  // Counts only a wall on the side it is heading for. Otherwise the wall it has just turned from,
  // still touching, would turn it back the next frame.
  if ((_direction.x < 0 && state.IsCollidingLeft) || (_direction.x > 0 && state.IsCollidingRight)) ChangeDirection();
}

void SimpleWalk::CheckForHoles() {
  const BoxCollider2D* box = _box.get();
  const float halfWidth = box ? Mathf::Abs(box->bounds().size().x) * 0.5f : 0;
  const Vector3 p = transform->position();
  // The ray starts ahead of the body and half the scale below its position. At (10, 2), walking
  // right, 1 wide, scale 1, offset (0.5, 0): x = 10 + (0.5 + 0.5) = 11 and y = 2 + 0 - 0.5 = 1.5.
  const Vector2 origin(p.x + _direction.x * (HoleDetectionOffset.x + halfWidth),
                       p.y + HoleDetectionOffset.y - transform->localScale().y * 0.5f);
  const RaycastHit2D hit = ZebDebug::RayCast(origin, Vector2::down(), HoleDetectionRaycastLength, _holeMask,
                                             Color::yellow(), true);
  if (!hit) ChangeDirection();
}

void SimpleWalk::ChangeDirection() {
  _direction = -_direction;
  Vector3 scale = transform->localScale();
  // Reverses the sign instead of deriving it from _direction, so the facing given by the template
  // is kept whichever way the sprite was drawn.
  scale.x = -scale.x;
  transform->SetLocalScale(scale);
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<SimpleWalk>("SimpleWalk")
      .Field("Speed", &SimpleWalk::Speed)
      .Field("GoesRightInitially", &SimpleWalk::GoesRightInitially)
      .Field("AvoidFalling", &SimpleWalk::AvoidFalling)
      .Field("HoleDetectionOffset", &SimpleWalk::HoleDetectionOffset)
      .Field("HoleDetectionRaycastLength", &SimpleWalk::HoleDetectionRaycastLength)
      .Field("waitingPlayer", &SimpleWalk::waitingPlayer);
}

}  // namespace bb
