/*
 * Moves a box-shaped body in fixed steps and finds walls, ground and ceilings with rays. Calls
 * between steps change _speed and note the push in _externalForce; each step adds gravity to the
 * speed, turns it into a planned move in _newPosition, and lets three ray passes shorten or
 * correct that move before the transform takes it. The speed for the next step is then derived
 * from the move made. A moving platform carries the body first, the side pass fixes x for the
 * vertical passes, and the ground pass tells the ceiling pass whether the body stands.
 */
#include "game/physics/tamber_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/debug_lines.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/platform/log.h"
#include "game/core/zeb_debug.h"
#include "game/physics/ground_friction.h"
#include "game/physics/path_movement.h"
#include "game/physics/tamber_controller_physics_volume2d.h"

namespace bb {
namespace {

// Ray i of a fan of n spread evenly from `first` to `last`. Fewer than two rays would divide by
// zero; such a fan is taken as two.
Vector2 FanOrigin(Vector2 first, Vector2 last, int i, int n) {
  // With n = 5 the rays lie at 0, 0.25, 0.5, 0.75 and 1 of the way; n has to come from FanSize.
  return first + (last - first) * (static_cast<float>(i) / static_cast<float>(n - 1));
}

int FanSize(int wanted) { return std::max(2, wanted); }

// Goes by layer names, while the ray passes filter by the OneWayLayers() mask, so both have to
// mean the same layers.
bool OnOneWayLayer(const GameObject* go) {
  return go->layer == LayerMask::NameToLayer("OneWayPlatforms") ||
         go->layer == LayerMask::NameToLayer("MovingOneWayPlatforms");
}

}  // namespace

// ---- derived reads ------------------------------------------------------------------------------

TamberControllerParameters& TamberController::Parameters() {
  // A volume's record lives inside the volume, so it is used only while that volume exists.
  // DefaultParameters needs no owner, which is why ResetParameters can pass null for it.
  if (_overrideParameters) {
    if (_overrideParameters == &DefaultParameters || _overrideVolume) return *_overrideParameters;
    _overrideParameters = nullptr;  // its volume is gone
  }
  return DefaultParameters;
}

Vector3 TamberController::ColliderCenter() const {
  // Only the object's own scale is applied, not a parent's, and its sign is kept: a body mirrored
  // with scale x = -1 gets a negative width from ColliderSize().
  if (!_boxCollider) return {};
  Vector3 scale = transform->localScale();
  return {_boxCollider->offset.x * scale.x, _boxCollider->offset.y * scale.y, 0};
}

Vector3 TamberController::ColliderPosition() const { return transform->position() + ColliderCenter(); }

Vector3 TamberController::ColliderSize() const {
  if (!_boxCollider) return {};
  Vector3 scale = transform->localScale();
  return {_boxCollider->size.x * scale.x, _boxCollider->size.y * scale.y, 0};
}

Vector3 TamberController::BottomPosition() const {
  Vector3 p = ColliderPosition();
  return {p.x, p.y - ColliderSize().y / 2, p.z};
}

// ---- wake-up ------------------------------------------------------------------------------------

void TamberController::Awake() {
  _transform = transform;
  _boxCollider = GetComponent<BoxCollider2D>();
  if (!_boxCollider) {
    Log::Warning("The TamberController of " + gameObject->name + " needs a BoxCollider2D; the body will not move.");
  } else {
    if (_boxCollider->offset.x != 0)
      Log::Warning("The boxcollider for " + gameObject->name +
                   " should have an x offset set to zero. Right now this may cause issues when you change direction "
                   "close to a wall.");
    // Trigger events need a body on one side; volumes and pickups have none of their own.
    if (!_boxCollider->attachedRigidbody()) gameObject->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  }
  _contactList.clear();
  _state = TamberControllerState();
  // Saved before the other layers are merged in, because CollisionsOn() rebuilds the full mask
  // from this value.
  _platformMaskSave = PlatformMask;
  PlatformMask = PlatformMask.value | OneWayPlatformMask.value | MovingPlatformMask.value |
                 MovingOneWayPlatformMask.value;
  _state.Reset();
  SetRaysParameters();
}

// ---- forces -------------------------------------------------------------------------------------

void TamberController::AddForce(Vector2 force) {
  // Forces are speeds in units per second and are not scaled by the step time. The copy in
  // _externalForce lasts until the end of the next step: its x sign steers the side rays and the
  // push on bodies, and a y above 0 lets the body leave the ground.
  _speed += force;
  _externalForce += force;
}

void TamberController::AddHorizontalForce(float x) {
  _speed.x += x;
  _externalForce.x += x;
}

void TamberController::AddVerticalForce(float y) {
  _speed.y += y;
  _externalForce.y += y;
}

void TamberController::SetForce(Vector2 force) {
  // Replaces what earlier calls added since the last step, in both the speed and the noted force.
  _speed = force;
  _externalForce = force;
}

void TamberController::SetHorizontalForce(float x) {
  _speed.x = x;
  _externalForce.x = x;
}

void TamberController::SetVerticalForce(float y) {
  _speed.y = y;
  _externalForce.y = y;
}

// ---- the fixed step -----------------------------------------------------------------------------

void TamberController::FixedUpdate() {
  if (!_boxCollider) return;
  // Kept for the whole step so that the platform ride and the ray passes all measure with the same
  // duration.
  _dt = Time::deltaTime;
  const float dt = _dt;

  _contactList.clear();
  // Speed changes before the move is planned: from rest, gravity -30 and dt 0.02 give speed -0.6
  // and a move of -0.012. So even a standing body plans a small drop, which the ground pass
  // cancels.
  _speed.y += (Parameters().Gravity + _movingPlatformCurrentGravity) * dt;
  // Zero means no slow fall, not a standstill. The factor applies anew every step, to rising speed
  // as well: at 0.5, with gravity adding -0.6 a step, the speed goes -0.3, -0.45 and on towards
  // -0.6.
  if (_fallSlowFactor != 0) _speed.y *= _fallSlowFactor;
  _newPosition = _speed * dt;

  // Taken before Reset() so that the passes can still ask how the last step ended.
  _state.WasGroundedLastFrame = _state.IsCollidingBelow;
  _state.WasTouchingTheCeilingLastFrame = _state.IsCollidingAbove;
  _state.Reset();

  SetRaysParameters();
  HandleMovingPlatforms();
  _forcesApplied = _speed;

  CastRaysToTheSides();
  CastRaysBelow();
  CastRaysAbove();

  _transform->Translate(Vector3(_newPosition.x, _newPosition.y, 0));
  SetRaysParameters();

  // Speed follows the move that was possible: a body held by the ground moves 0 and so gathers no
  // falling speed. A step of no duration keeps the old speed.
  if (dt > 0) _speed = _newPosition / dt;
  if (!_state.OnAMovingPlatform) {
    const Vector2 max = Parameters().MaxVelocity;
    _speed.x = Mathf::Clamp(_speed.x, -max.x, max.x);
    _speed.y = Mathf::Clamp(_speed.y, -max.y, max.y);
  }
  if (!_state.WasGroundedLastFrame && _state.IsCollidingBelow) _state.JustGotGrounded = true;
  // Has to come before _externalForce is cleared, as the push takes its direction from it. Ground
  // contact alone pushes nothing, because only the side pass fills the contact list.
  if (_state.IsCollidingLeft || _state.IsCollidingRight || _state.IsCollidingBelow) OnTamberColliderHit();
  _externalForce = Vector2::zero();
}

void TamberController::SetRaysParameters() {
  // The passes measure from this world-space rectangle, so it has to be rebuilt after each move of
  // the body.
  if (!_boxCollider) return;
  Bounds b = _boxCollider->bounds();
  Vector3 min = b.min();
  Vector3 size = b.size();
  _rayBoundsRectangle = Rect{min.x, min.y, size.x, size.y};

  const Rect& r = _rayBoundsRectangle;
  const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  DebugLines::Add(Vector3(cx, r.yMin(), 0), Vector3(cx, r.yMax(), 0), Color::yellow());
  DebugLines::Add(Vector3(r.xMin(), cy, 0), Vector3(r.xMax(), cy, 0), Color::yellow());
}

// ---- moving platforms ---------------------------------------------------------------------------

void TamberController::HandleMovingPlatforms() {
  PathMovement* platform = _movingPlatform.get();
  if (!platform) return;
  const float dt = _dt;
  // Set again each step after Reset(); the ground pass reads it to lengthen its rays, and the
  // speed limit is skipped while it holds.
  _state.OnAMovingPlatform = true;

  const Vector3 carried = platform->CurrentSpeed();
  // The ride goes straight to the transform and not into _newPosition.x, so the horizontal speed
  // derived at the end of the step is the body's own.
  _transform->Translate(_transform->TransformDirection(carried * dt));

  // The body is pressed hard onto the platform instead of falling under its own gravity. The
  // record's own gravity is kept aside and given back when the body leaves the platform.
  TamberControllerParameters& record = Parameters();
  // True on the first step of a ride and whenever a volume switches the record in use. The earlier
  // record gets its gravity back before the new one is zeroed, so only one record is held at a
  // time.
  if (&record != _gravityZeroedIn) {
    RestoreGravityTakenByPlatform();
    _gravityZeroedIn = &record;
    if (&record == &DefaultParameters) _gravityZeroedOwner = this;
    else _gravityZeroedOwner = _overrideVolume.get();
    _gravityBeforePlatform = record.Gravity;
  } else if (record.Gravity != 0) {
    _gravityBeforePlatform = record.Gravity;  // the owner put it back in the meantime
  }
  record.Gravity = 0;
  // Takes effect from the next step, since this step's gravity has already been added to the
  // speed.
  _movingPlatformCurrentGravity = _movingPlatformsGravity;

  _newPosition.y = carried.y * dt;
  // A step of no duration carries nothing and has no speed to derive. The rider's own step keeps
  // its way: turned round, the side rays would look away from a wall the rider walks into.
  if (dt > 0) _speed = Vector2(_newPosition.x / dt, -_newPosition.y / dt);

  SetRaysParameters();
}

void TamberController::DetachFromMovingPlatform() {
  // Clearing the flag during the ground pass also brings the speed limit back within the same
  // step.
  _state.OnAMovingPlatform = false;
  _movingPlatform = nullptr;
  _movingPlatformCurrentGravity = 0;
  RestoreGravityTakenByPlatform();
}

void TamberController::RestoreGravityTakenByPlatform() {
  // The record may sit inside a volume that no longer exists, so the owner is checked before the
  // pointer is followed. A gravity other than 0 was set by someone else meanwhile and is kept.
  if (_gravityZeroedIn && _gravityZeroedOwner && _gravityZeroedIn->Gravity == 0)
    _gravityZeroedIn->Gravity = _gravityBeforePlatform;
  _gravityZeroedIn = nullptr;
  _gravityZeroedOwner = nullptr;
}

// ---- the three ray passes -----------------------------------------------------------------------

void TamberController::CastRaysToTheSides() {
  const Rect& r = _rayBoundsRectangle;
  const TamberControllerParameters& params = Parameters();
  // A body without sideways speed or force looks right.
  const float direction = (_speed.x < 0 || _externalForce.x < 0) ? -1.f : 1.f;
  const float centreX = r.x + r.width / 2;
  // Both ends of the fan are drawn in by the tolerance, so a ledge lower than that above the feet
  // does not stop the body.
  const Vector2 lowest{centreX, r.yMin() + _obstacleHeightTolerance};
  const Vector2 highest{centreX, r.yMax() - _obstacleHeightTolerance};
  // Measured from the body's centre: with width 1, speed 5, dt 0.02 and RayOffset 0.05 the reach
  // is 0.1 + 0.5 + 0.1 = 0.7.
  const float length = std::fabs(_speed.x * _dt) + r.width / 2 + RayOffset * 2;
  const LayerMask solidOnly = PlatformMask.value & ~OneWayLayers().value;

  const int n = FanSize(NumberOfHorizontalRays);
  for (int i = 0; i < n; ++i) {
    const Vector2 origin = FanOrigin(lowest, highest, i, n);
    // Only the feet of a grounded body meet the side of a one-way platform.
    const LayerMask mask = (i == 0 && _state.WasGroundedLastFrame) ? PlatformMask : solidOnly;
    RaycastHit2D hit = ZebDebug::RayCast(origin, Vector2(direction, 0), length, mask, Color::red(),
                                         params.DrawRaycastsGizmos);
    if (hit.distance <= 0) continue;  // a miss, or a ray starting inside something
    _state.SlopeAngle = Vector2::Angle(hit.normal, Vector2::up());
    // Flat ground has angle 0 and an upright wall 90, so only surfaces steeper than the limit
    // block the way.
    if (_state.SlopeAngle <= params.MaximumSlopeAngle) continue;  // walkable: the ground pass lifts the body
    if (direction < 0) _state.IsCollidingLeft = true;
    else _state.IsCollidingRight = true;
    _state.SlopeAngleOK = false;
    // Leaves a gap of twice RayOffset. With width 1 and RayOffset 0.05, a wall 0.65 from the
    // centre allows a move of 0.05; one at 0.55 gives -0.05, which backs the body off.
    _newPosition.x = direction * (std::fabs(hit.point.x - origin.x) - r.width / 2 - RayOffset * 2);
    _contactList.push_back(hit);
    _speed.x = 0;
    // The lowest ray that meets a steep surface decides, so the pass records at most one contact
    // per step.
    break;
  }
}

void TamberController::CastRaysBelow() {
  const Rect& r = _rayBoundsRectangle;
  TamberControllerParameters& params = Parameters();
  // Cleared first, so a body that finds no ground has no friction left over from the last one.
  _friction = 0;
  _state.IsFalling = _newPosition.y < -_smallValue;
  // Under upward gravity a body that is not moving down looks for no ground.
  if (params.Gravity > 0 && !_state.IsFalling) return;

  float length = r.height / 2 + RayOffset;
  // The longer reach still finds a platform that sinks away beneath its rider.
  if (_state.OnAMovingPlatform) length *= 2;
  if (_newPosition.y < 0) length += std::fabs(_newPosition.y);

  const float originY = r.y + r.height / 2 + RayOffset;
  // Shifted by the x move the side pass has settled, so the ground is looked for where the body
  // will be.
  const Vector2 leftmost{r.xMin() + _newPosition.x, originY};
  const Vector2 rightmost{r.xMax() + _newPosition.x, originY};
  // A rising body that left the ground passes up through one-way platforms.
  const LayerMask mask = (_newPosition.y > 0 && !_state.WasGroundedLastFrame)
                             ? LayerMask(PlatformMask.value & ~OneWayLayers().value)
                             : PlatformMask;

  float nearestDistance = _largeValue;
  RaycastHit2D nearest;  // the entry at the nearest index: entry 0 until a nearer hit is recorded
  bool hitFound = false;
  const int n = FanSize(NumberOfVerticalRays);
  for (int i = 0; i < n; ++i) {
    const Vector2 origin = FanOrigin(leftmost, rightmost, i, n);
    RaycastHit2D hit = ZebDebug::RayCast(origin, Vector2::down(), length, mask, Color::blue(),
                                         params.DrawRaycastsGizmos);
    if (i == 0) nearest = hit;
    if (std::fabs(nearest.point.y - originY) < _smallValue) break;
    if (hit.collider) {
      hitFound = true;
      // On a tie the earlier ray wins, so on level ground made of several objects the leftmost one
      // hit gives friction and platform.
      if (hit.distance < nearestDistance) {
        nearestDistance = hit.distance;
        nearest = hit;
      }
    }
  }

  if (!hitFound) {
    _state.IsCollidingBelow = false;
    // No ground within the doubled reach ends the ride and gives the record its gravity back.
    if (_state.OnAMovingPlatform) DetachFromMovingPlatform();
    return;
  }

  GameObject* ground = nearest.collider->gameObject;
  _standingOn = ground;

  // The platform's top lies more than RayOffset above the feet: the body is on its way through.
  if (!_state.WasGroundedLastFrame && nearestDistance < r.height / 2 && OnOneWayLayer(ground)) {
    _state.IsCollidingBelow = false;
    return;
  }

  _state.IsFalling = false;
  _state.IsCollidingBelow = true;
  if (_externalForce.y > 0) {
    _newPosition.y = _speed.y * _dt;  // pushed up this step (a jump): leave the ground
    _state.IsCollidingBelow = false;
  } else {
    // The feet are height / 2 + RayOffset below the ray origin. With height 2 and RayOffset 0.05
    // that is 1.05: ground at 1.25 gives a move of -0.2 down onto it, ground at 0.95 lifts the
    // body by 0.1, as when walking up a slope.
    _newPosition.y = r.height / 2 + RayOffset - std::fabs(nearest.point.y - originY);
  }
  if (!_state.WasGroundedLastFrame && _speed.y > 0) _newPosition.y += _speed.y * _dt;
  // Rounding leftovers become 0, so a resting body stays still and its derived speed is exactly 0.
  if (std::fabs(_newPosition.y) < _smallValue) _newPosition.y = 0;

  _friction = GroundFriction(ground);
  // Checked after the jump test, so a body leaving the ground in this step does not board the
  // platform. The ride itself starts in the next step.
  if (PathMovement* platform = ground->GetComponent<PathMovement>(); platform && _state.IsCollidingBelow)
    _movingPlatform = platform;
}

void TamberController::CastRaysAbove() {
  // A falling body skips the ceiling; a standing one, with a move of 0, is still checked.
  if (_newPosition.y < 0) return;
  const Rect& r = _rayBoundsRectangle;
  const TamberControllerParameters& params = Parameters();
  const float length = r.height / 2 + (_state.IsCollidingBelow ? RayOffset : _newPosition.y * _dt);
  const float centreY = r.y + r.height / 2;
  const Vector2 leftmost{r.xMin() + _newPosition.x, centreY};
  const Vector2 rightmost{r.xMax() + _newPosition.x, centreY};
  // One-way platforms never count as ceilings, which lets a jump pass through them from below.
  const LayerMask mask = PlatformMask.value & ~OneWayLayers().value;

  float smallest = _largeValue;
  bool hitFound = false;
  const int n = FanSize(NumberOfVerticalRays);
  for (int i = 0; i < n; ++i) {
    RaycastHit2D hit = ZebDebug::RayCast(FanOrigin(leftmost, rightmost, i, n), Vector2::up(), length, mask,
                                         Color::green(), params.DrawRaycastsGizmos);
    if (!hit.collider) continue;
    hitFound = true;
    // Unlike the side pass, all rays are read and the nearest ceiling counts.
    smallest = std::min(smallest, hit.distance);
  }
  if (!hitFound) return;

  _speed.y = 0;
  // What is left above the head: with height 2, a ceiling 1.03 from the centre allows 0.03.
  _newPosition.y = smallest - r.height / 2;
  // A ceiling lower than the head must not press a standing body into the ground.
  if (_newPosition.y < 0 && _state.IsCollidingBelow) _newPosition.y = 0;
  _state.IsCollidingAbove = true;
  if (!_state.WasTouchingTheCeilingLastFrame) {
    // The first step under a ceiling also stops the run.
    _newPosition.x = 0;
    _speed.x = 0;
  }
}

// ---- collision switches -------------------------------------------------------------------------

void TamberController::CollisionsOn() {
  // Restores every layer whichever switch took it away, also at the end of the timed routines
  // below. A change made to PlatformMask itself after wake-up is not kept.
  PlatformMask = _platformMaskSave.value | OneWayPlatformMask.value | MovingPlatformMask.value |
                 MovingOneWayPlatformMask.value;
}

// With an empty mask the rays hit nothing: the body passes through walls and drops through the
// ground.
void TamberController::CollisionsOff() { PlatformMask = 0; }

void TamberController::CollisionsOffWithOneWayPlatforms() {
  // Moving one-way platforms belong to both this switch and the moving-platform one, so either of
  // them turns those off.
  PlatformMask = PlatformMask.value & ~(OneWayPlatformMask.value | MovingOneWayPlatformMask.value);
}

void TamberController::CollisionsOffWithMovingPlatforms() {
  PlatformMask = PlatformMask.value & ~(MovingPlatformMask.value | MovingOneWayPlatformMask.value);
}

// The routines may outlive the controller (when started on another object), hence the weak self.
Routine TamberController::DisableCollisions(float duration) {
  Weak<TamberController> self(this);
  CollisionsOff();
  co_await WaitForSeconds(duration);
  if (TamberController* c = self.get()) c->CollisionsOn();
}

Routine TamberController::DisableCollisionsWithOneWayPlatforms(float duration) {
  Weak<TamberController> self(this);
  CollisionsOffWithOneWayPlatforms();
  co_await WaitForSeconds(duration);
  if (TamberController* c = self.get()) c->CollisionsOn();
}

Routine TamberController::DisableCollisionsWithMovingPlatforms(float duration) {
  Weak<TamberController> self(this);
  CollisionsOffWithMovingPlatforms();
  co_await WaitForSeconds(duration);
  if (TamberController* c = self.get()) c->CollisionsOn();
}

// ---- parameters, slow fall, pushing -------------------------------------------------------------

void TamberController::SetOverride(TamberControllerParameters* record, TamberControllerPhysicsVolume2D* owner) {
  // A volume's record needs its volume as owner; without one Parameters() drops the override at
  // its next call.
  _overrideParameters = record;
  _overrideVolume = owner;
}

void TamberController::ResetParameters() { SetOverride(&DefaultParameters, nullptr); }

void TamberController::SlowFall(float factor) { _fallSlowFactor = factor; }

void TamberController::OnTamberColliderHit() {
  // The first contact with no body, or with a kinematic one, ends the loop.
  for (const RaycastHit2D& hit : _contactList) {
    Rigidbody2D* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    if (!body || body->isKinematic()) return;
    // Only the sign of the force counts: with a push force of 2, a force of -5 gives the body
    // velocity (-2, 0). Its vertical speed is replaced too, and without a sideways force it is
    // stopped.
    if (std::fabs(_externalForce.x) <= 0.00001f) body->SetVelocity(Vector2::zero());
    else body->SetVelocity(Vector2(Parameters().Physics2DPushForce * Mathf::Sign(_externalForce.x), 0));
  }
}

// ---- physics volumes ----------------------------------------------------------------------------

void TamberController::OnTriggerEnter2D(Collider2D* collider) {
  // The volume entered last wins. Its own record is used, not a copy, so later changes to it reach
  // the body at once.
  if (auto* volume = collider->gameObject->GetComponent<TamberControllerPhysicsVolume2D>())
    SetOverride(&volume->ControllerParameters, volume);
}

void TamberController::OnTriggerStay2D(Collider2D* /*collider*/) {}

void TamberController::OnTriggerExit2D(Collider2D* collider) {
  // Leaving any volume drops the override, also while the body is still inside another one.
  if (collider->gameObject->GetComponent<TamberControllerPhysicsVolume2D>()) SetOverride(nullptr, nullptr);
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<TamberController>("TamberController")
      .Field("DefaultParameters", &TamberController::DefaultParameters)
      .Field("PlatformMask", &TamberController::PlatformMask)
      .Field("MovingPlatformMask", &TamberController::MovingPlatformMask)
      .Field("OneWayPlatformMask", &TamberController::OneWayPlatformMask)
      .Field("MovingOneWayPlatformMask", &TamberController::MovingOneWayPlatformMask)
      .Field("NumberOfHorizontalRays", &TamberController::NumberOfHorizontalRays)
      .Field("NumberOfVerticalRays", &TamberController::NumberOfVerticalRays)
      .Field("RayOffset", &TamberController::RayOffset);
}

}  // namespace bb
