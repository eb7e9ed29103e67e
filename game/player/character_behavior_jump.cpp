// The character's jumps: ground and air jumps, the cut when the button is let go early, dropping
// through one-way platforms, leaving moving platforms, clinging to walls and jumping off them, and
// the ledge probe behind the "Dangling" animation.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/game_audio.h"
#include "game/core/zeb_debug.h"
#include "game/physics/tamber_controller.h"
#include "game/player/character_behavior.h"

namespace bb {

using JumpBehavior = CharacterBehaviorParameters::JumpBehavior;

// Reads the record in use, so a physics volume can change the answer. Both CanJumpAnywhere
// settings return true here; JumpStart tells them apart by the jump count. Under CanJumpOnGround
// an air or wall jump is refused before that count is looked at.
bool CharacterBehavior::JumpAuthorized() {
  switch (BehaviorParameters().JumpRestrictions) {
    case JumpBehavior::CanJumpOnGround: return _controller && _controller->State().IsGrounded();
    case JumpBehavior::CanJumpAnywhere: return true;
    case JumpBehavior::CantJump: return false;
    case JumpBehavior::CanJumpAnywhereAnyNumberOfTimes: return true;
  }
  return false;
}

void CharacterBehavior::JumpStart() {
  if (!_controller) return;
  CharacterBehaviorState& s = _behaviorState;
  TamberControllerState& c = _controller->State();
  if (!Permissions.JumpEnabled || !JumpAuthorized() || s.IsDead || c.IsCollidingAbove) return;

  // Ground and wall jumps ignore the count; an air jump needs one left. The unlimited setting
  // passes the next test even at zero, so the count can go negative.
  if (c.IsGrounded()) s.CanJump = true;
  else if (s.LadderClimbing || s.WallClinging) s.CanJump = true;
  else s.CanJump = s.NumberOfJumpsLeft > 0;
  const CharacterBehaviorParameters& tuning = BehaviorParameters();
  if (!s.CanJump && tuning.JumpRestrictions != JumpBehavior::CanJumpAnywhereAnyNumberOfTimes) return;

  // Names are looked up at every jump: the layer table is project data.
  GameObject* ground = _controller->StandingOn();
  const int groundLayer = ground ? ground->layer : -1;
  const bool onOneWay = ground && (groundLayer == Layers::NameToLayer("OneWayPlatforms") ||
                                   groundLayer == Layers::NameToLayer("MovingOneWayPlatforms"));
  const bool onMoving = ground && (groundLayer == Layers::NameToLayer("MovingPlatforms") ||
                                   groundLayer == Layers::NameToLayer("MovingOneWayPlatforms"));
  // Down plus jump drops through a one-way platform, and the early return spends no jump. A moving
  // one-way platform passes both layer tests, so the stick decides between this drop and the jump
  // below.
  if (_verticalMove < 0 && c.IsGrounded() && onOneWay) {
    const Vector3 p = transform->position();
    transform->SetPosition(Vector3(p.x, p.y - 0.1f, 0));
    StartCoroutine(_controller->DisableCollisionsWithOneWayPlatforms(OneWayPlatformsJumpCollisionOffDuration()));
    _controller->DetachFromMovingPlatform();
    return;
  }
  if (_verticalMove >= 0 && c.IsGrounded() && onMoving) {
    StartCoroutine(_controller->DisableCollisionsWithMovingPlatforms(MovingPlatformsJumpCollisionOffDuration()));
    _controller->DetachFromMovingPlatform();
  }

  s.Jumping = true;
  // Must compare before the decrement. With 3 jumps and a full count, the first jump sets only
  // Jumping and leaves 2; the next finds 2 instead of 3 and sets DoubleJumping.
  if (s.NumberOfJumpsLeft != tuning.NumberOfJumps) s.DoubleJumping = true;
  s.JustStartedJumping = true;
  s.NumberOfJumpsLeft -= 1;
  s.LadderClimbing = false;
  s.Gripping = false;
  s.CanMoveFreely = true;
  GravityActive(true);
  _jumpButtonPressTime = Time::time;
  _jumpButtonPressed = true;
  _jumpButtonReleased = false;

  if (GameAudio* audio = GameAudio::Current()) audio->PlayCharacterJump();

  const float gravity = std::fabs(_controller->Parameters().Gravity);
  // A wall jump pushes away from the wall, to the left when the wall is on the right, and takes
  // its lift from WallJumpForce.y instead of JumpHeight.
  if (s.WallClinging) {
    const float direction = c.IsCollidingRight ? -1.f : 1.f;
    _controller->SlowFall(0);
    // A non-positive WallJumpForce.y gives the jump no lift rather than an impossible root.
    const float lift = std::sqrt(std::max(0.f, 2 * tuning.WallJumpForce.y * gravity));
    _controller->AddForce(Vector2(direction * tuning.WallJumpForce.x, lift));
    s.WallClinging = false;
    return;
  }
  // The take-off speed that reaches the height under constant gravity: height 3.025 and gravity 20
  // give the root of 121, so 11.
  _controller->SetVerticalForce(std::sqrt(2 * tuning.JumpHeight * gravity));
}

void CharacterBehavior::JumpStop() {
  _jumpButtonPressed = false;
  _jumpButtonReleased = true;
}

// JumpStop only records the release; the cut happens here once the minimum air time has passed, so
// a quick tap still rises that long. At or below the root of gravity (about 4.5 for 20) the rise
// is left alone. A press time of 0 marks a jump already cut.
void CharacterBehavior::EarlyRelease() {
  const float gravity = std::fabs(_controller->Parameters().Gravity);
  const float rise = _controller->Speed().y;
  const CharacterBehaviorParameters& tuning = BehaviorParameters();
  if (Permissions.JumpEnabled && _jumpButtonPressTime != 0 &&
      Time::time - _jumpButtonPressTime >= tuning.JumpMinimumAirTime && rise > std::sqrt(gravity) &&
      _jumpButtonReleased && (!_jumpButtonPressed || _behaviorState.Jetpacking)) {
    _jumpButtonReleased = false;
    if (tuning.JumpIsProportionalToThePressTime) {
      _jumpButtonPressTime = 0;
      _controller->SetVerticalForce(0);
    }
  }
  if (_jumpButtonReleased && _controller->Speed().y <= 0) _jumpButtonReleased = false;
}

void CharacterBehavior::WallClinging() {
  if (!Permissions.WallClingingEnabled) return;
  CharacterBehaviorState& s = _behaviorState;
  const TamberControllerState& c = _controller->State();
  if (!c.IsCollidingLeft && !c.IsCollidingRight) s.WallClinging = false;
  if (!s.CanMoveFreely) return;
  if (c.IsGrounded()) {
    s.WallClinging = false;
    _controller->SlowFall(0);
    return;
  }
  // Clinging begins only while falling with the stick pushed into the wall. During a rise the flag
  // and the slow fall stay as they were.
  if ((c.IsCollidingRight && _horizontalMove > 0.1f) || (c.IsCollidingLeft && _horizontalMove < -0.1f)) {
    if (_controller->Speed().y < 0) {
      s.WallClinging = true;
      _controller->SlowFall(BehaviorParameters().WallClingingSlowFactor);
    }
    return;
  }
  s.WallClinging = false;
  _controller->SlowFall(0);
}

// Casts a ray down from a point ahead of the character and reports a ledge when it hits nothing.
// The offset flips with the facing: at x = 10 the default 0.7 starts the ray at 10.7 facing right
// and at 9.3 facing left.
void CharacterBehavior::Dangling() {
  CharacterBehaviorState& s = _behaviorState;
  if (!Permissions.DanglingEnabled || !_controller->State().IsGrounded()) {
    s.Dangling = false;
    return;
  }
  const Vector3 offset = BehaviorParameters().DanglingRaycastOrigin;
  const Vector3 mirrored = _isFacingRight ? offset : Vector3(offset.x * _leftOne.x, offset.y * _leftOne.y, offset.z * _leftOne.z);
  const Vector3 origin = transform->position() + mirrored;
  const LayerMask mask = _controller->PlatformMask.value | _controller->OneWayPlatformMask.value |
                         _controller->MovingOneWayPlatformMask.value;
  RaycastHit2D hit = ZebDebug::RayCast(Vector2(origin.x, origin.y), Vector2::down(), BehaviorParameters().DanglingRaycastLength,
                                       mask, Color::black(), _controller->Parameters().DrawRaycastsGizmos);
  s.Dangling = !hit;
}

}  // namespace bb
