/*
 * Makes an enemy hop on a timer and chooses the side of each hop. On grounded frames Update clears
 * the controller's force and casts the sight ray, and isWaiting keeps the answer until the next
 * grounded frame. When the timer runs out, that flag decides between a patrol hop and one at the
 * player, and either branch aims the ray for later checks.
 */
#include "game/enemies/simple_jump.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/zeb_animator.h"
#include "game/core/zeb_debug.h"
#include "game/physics/tamber_controller.h"

namespace bb {

namespace {
constexpr float kSize = 0.45f;
}

void SimpleJump::Start() {
  _controller = GetComponent<TamberController>();
  isWaiting = true;
  _direction = -1;
  _animator = GetComponent<Animator>();
  if (GameObject* player = GameObject::FindWithTag("Player")) {
    _target = player->transform;
    _targetRef = _target;
  }
  _directionCheck = Vector2(-1, 1);
  _sightMask = LayerMask::GetMask({"Player"});
}

void SimpleJump::Update() {
  if (!_controller) return;
  if (_controller->State().IsGrounded()) {
    _controller->SetForce(Vector2(0, 0));
    if (_animator) ZebAnimator::UpdateAnimatorBool(_animator, "Jump", false);
    isWaiting = !CheckNearbyPlayer();
  }
  _timer += Time::deltaTime;
  // The timer starts at 0, so the first hop comes after a full coolDownToJump.
  if (_timer < coolDownToJump) return;
  _timer = 0;
  if (_animator) ZebAnimator::UpdateAnimatorBool(_animator, "Jump", true);
  if (isWaiting) {
    Jump(_direction);
    // _direction now gets the side of the following hop, while the ray looks the way of this one:
    // after a hop left, _direction is 1 and the ray points to (-1, 0).
    if (_direction < 0) {
      _direction = 1;
      _directionCheck = Vector2(-1, 0);
    } else {
      _direction = -1;
      _directionCheck = Vector2(1, 0);
    }
    return;
  }
  Transform* target = _targetRef.get();
  // A missing target, or one at the same x, gives a hop to the right. _direction is not reversed
  // afterwards, so if sight is lost the next patrol hop repeats this side.
  _direction = target && target->position().x < transform->position().x ? -1.f : 1.f;
  _directionCheck = Vector2(_direction, 0);
  Jump(_direction);
}

bool SimpleJump::CheckNearbyPlayer() {
  return static_cast<bool>(ZebDebug::RayCast(transform->position(), _directionCheck, raycastLenght, _sightMask,
                                             Color::yellow(), true));
}

void SimpleJump::Jump(float direction) {
  // The scale is set outright, not multiplied, so repeated hops do not shrink the body.
  transform->SetLocalScale(Vector3(direction * kSize, kSize, 1));
  _controller->AddForce(Vector2(direction * 7.5f, 15));
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<SimpleJump>("SimpleJump")
      .Field("coolDownToJump", &SimpleJump::coolDownToJump)
      .Field("raycastLenght", &SimpleJump::raycastLenght);
}

}  // namespace bb
