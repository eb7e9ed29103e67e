/*
 * Turns stored input into speeds for the TamberController once per frame and keeps the state flags
 * that the animator shows. EveryFrame sets the order: gravity is restored, movement is applied, a
 * landing ends the jump flags, and a dash then overrides the vertical motion. The input setters
 * only store axis values for the movement methods to read. Tuning comes through
 * BehaviorParameters(), whose record can change when a volume is entered, left or destroyed, so
 * ask for it again each frame instead of keeping the reference.
 */
#include "game/player/character_behavior.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/reflection.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/level_flow.h"
#include "game/core/saturating.h"
#include "game/core/zeb_animator.h"
#include "game/core/zeb_image.h"
#include "game/physics/tamber_controller.h"
#include "game/player/controller_physics_volume2d.h"

namespace bb {

CharacterBehavior::CharacterBehavior() {
  _isFacingRight = true;
  _leftOne = Vector3(-1, 1, 1);
}

CharacterBehaviorParameters& CharacterBehavior::BehaviorParameters() {
  if (_overrideBehaviorParameters) {
    // The default record is a member and needs no owner. Any other record lives inside its volume,
    // so it is used only while the weak reference to that volume still resolves.
    if (_overrideBehaviorParameters == &DefaultBehaviorParameters || _overrideVolume)
      return *_overrideBehaviorParameters;
    _overrideBehaviorParameters = nullptr;  // its volume is gone
  }
  return DefaultBehaviorParameters;
}

// ---- lifecycle ----------------------------------------------------------------------------------

void CharacterBehavior::Awake() {
  _behaviorState = CharacterBehaviorState();
  _controller = GetComponent<TamberController>();
  _health = BehaviorParameters().MaxHealth;
  goThrough = false;
  canGoThrough = false;
  OneWayPlatformsJumpCollisionOffDuration(0.3f);
  MovingPlatformsJumpCollisionOffDuration(0.05f);
}

void CharacterBehavior::Start() {
  _animator = GetComponent<Animator>();
  _isFacingRight = transform->localScale().x > 0;
  // The value GravityActive falls back on until it has saved one itself.
  if (_controller) _originalGravity = _controller->Parameters().Gravity;
  _behaviorState.Initialize();
  _behaviorState.NumberOfJumpsLeft = BehaviorParameters().NumberOfJumps;
  _behaviorState.CanJump = true;
}

void CharacterBehavior::Update() {
  // While goThrough is set the whole per-frame logic rests, including the restoring of gravity and
  // the animator updates.
  if (!goThrough) EveryFrame();
}

void CharacterBehavior::FixedUpdate() {
  // The landing flag may last a single step. Checking it in the fixed step refills the jumps even
  // when several steps run between two frames and Update sees only the last one's result.
  if (_controller && _controller->State().JustGotGrounded)
    _behaviorState.NumberOfJumpsLeft = BehaviorParameters().NumberOfJumps;
}

void CharacterBehavior::EveryFrame() {
  if (!_controller) return;
  // Stands before the death check, so a dead character's animator still gets its values. The flags
  // it shows are those left by the previous frame's pass.
  if (BehaviorParameters().UseDefaultMecanim) UpdateAnimator();
  if (_behaviorState.IsDead) {
    // Repeated every frame so that a dead body does not glide on; its vertical speed is left to
    // the controller.
    _controller->SetHorizontalForce(0);
    return;
  }
  // Gravity is given back at the start of each frame, so a dash that has ended needs no clean-up
  // of its own.
  GravityActive(true);
  HorizontalMovement();
  VerticalMovement();
  _behaviorState.UpdateReset();
  // The landing must come from a step after the jump: the state of the step before it still
  // says "just landed" on the jump's own frame and on a following frame that runs no step.
  if (_controller->State().JustGotGrounded && Time::fixedTime != _jumpStepTime) {
    _behaviorState.Jumping = false;
    _behaviorState.DoubleJumping = false;
  }
  ClimbLadder();
  Grip();
  WallClinging();
  Dangling();
  // Must come after GravityActive(true) and the movement calls, because it undoes both: for as
  // long as the dash lasts, the body neither falls nor rises.
  if (_behaviorState.Dashing) {
    GravityActive(false);
    _controller->SetVerticalForce(0);
  }
  EarlyRelease();
}

// ---- input --------------------------------------------------------------------------------------

void CharacterBehavior::SetHorizontalMove(float value) { _horizontalMove = value; }
void CharacterBehavior::SetVerticalMove(float value) { _verticalMove = value; }


// ---- ground movement ----------------------------------------------------------------------------

void CharacterBehavior::HorizontalMovement() {
  if (!_behaviorState.CanMoveFreely) return;
  // Inputs from -0.1 to 0.1 count as no input. Beyond that the value is used as it is, so 0.5 asks
  // for half of MovementSpeed.
  if (_horizontalMove > 0.1f) {
    _normalizedHorizontalSpeed = _horizontalMove;
    if (!_isFacingRight) Flip();
  } else if (_horizontalMove < -0.1f) {
    _normalizedHorizontalSpeed = _horizontalMove;
    if (_isFacingRight) Flip();
  } else {
    _normalizedHorizontalSpeed = 0;
  }

  const TamberControllerParameters& physics = _controller->Parameters();
  const float acceleration =
      _controller->State().IsGrounded() ? physics.SpeedAccelerationOnGround : physics.SpeedAccelerationInAir;
  CharacterBehaviorParameters& tuning = BehaviorParameters();
  const float target = _normalizedHorizontalSpeed * tuning.MovementSpeed;
  const float current = _controller->Speed().x;
  // Smoothing covers a share of the remaining gap each frame. With acceleration 20 and a frame of
  // 0.02 s the share is 0.4, so from rest towards 8 the speed goes to 3.2, then 5.12. Without
  // smoothing the target applies at once.
  float speed = tuning.SmoothMovement ? Mathf::Lerp(current, target, Time::deltaTime * acceleration) : target;

  const float friction = _controller->Friction();
  // Friction above 1 slows the body: 2 halves the speed. Between 0 and 1 it makes the ground
  // slippery: 0.1 with a frame of 0.02 s moves the current speed only 2% of the way to the wanted
  // one. Exactly 0 or 1 changes nothing.
  if (friction > 1) speed = speed / friction;
  else if (friction > 0 && friction < 1) speed = Mathf::Lerp(current, speed, Time::deltaTime * friction * 10);

  _controller->SetHorizontalForce(speed);
}

void CharacterBehavior::VerticalMovement() {
  const bool grounded = _controller->State().IsGrounded();
  _behaviorState.LookingUp = _verticalMove > 0 && grounded;
  SpawnLandingEffect();
  // LookingUp and the landing effect are handled before this test, so they also work while
  // movement is locked; the crouch state then stays as it is.
  if (!_behaviorState.CanMoveFreely) return;

  CharacterBehaviorState& s = _behaviorState;
  // An axis value of exactly -0.1 is no crouch: the threshold is compared in the axis' own
  // precision, so -0.1 read from the input layer stays on the dead side of it.
  if (_verticalMove < -0.1f && grounded && Permissions.CrouchEnabled) {
    s.Crouching = true;
    // Written into the record in force, which inside a volume is the volume's own.
    // HorizontalMovement has already run this frame and picks the new speed up on the next one.
    BehaviorParameters().MovementSpeed = BehaviorParameters().CrouchSpeed;
    s.Running = false;
  } else if (s.Crouching) {
    if (!HeadCollider) {
      s.Crouching = false;
      return;
    }
    const Vector3 head = HeadCollider->transform->position();
    const float radius = HeadCollider->size.x * 0.5f;
    // Standing up is refused while a circle around the head, half the collider's width in radius,
    // touches a layer of PlatformMask. Crouching then stays set and jumping stays off, and the
    // test is repeated each frame until there is room. The mask is the controller's live one, so
    // collisions switched off there do not block the head either.
    if (Physics2D::OverlapCircle(Vector2(head.x, head.y), radius, _controller->PlatformMask)) {
      s.CanJump = false;
    } else {
      if (!s.Running) BehaviorParameters().MovementSpeed = BehaviorParameters().WalkSpeed;
      s.Crouching = false;
      s.CanJump = true;
    }
  }

  // The rays are measured again only some time after the change, ten times the current frame's
  // length: 0.2 s for a frame of 0.02 s. Comparing before the copy below starts one routine per
  // change, not one per frame.
  if (s.CrouchingPreviously != s.Crouching) StartCoroutine(RecalculateRaysAfter(Time::deltaTime * 10));
  s.CrouchingPreviously = s.Crouching;
}

void CharacterBehavior::SpawnLandingEffect() {
  if (!_controller->State().JustGotGrounded || !TouchTheGroundEffect) return;
  // The landing flag stays up through frames that run no fixed step. The step's time identifies
  // the landing, so several frames on the same step spawn a single effect.
  if (_landingEffectStepTime == Time::fixedTime) return;
  _landingEffectStepTime = Time::fixedTime;
  Instantiate(TouchTheGroundEffect, _controller->BottomPosition(), transform->eulerAngles());
}

Routine CharacterBehavior::RecalculateRaysAfter(float delay) {
  co_await WaitForSeconds(delay);
  RecalculateRays();
}

void CharacterBehavior::RecalculateRays() {
  if (_controller) _controller->SetRaysParameters();
}

void CharacterBehavior::RunStart() {
  // A run can only begin on the ground and out of a crouch. Leaving the ground does not end it, so
  // the running speed carries through a jump.
  if (!Permissions.RunEnabled || !_behaviorState.CanMoveFreely || !_controller ||
      !_controller->State().IsGrounded() || _behaviorState.Crouching)
    return;
  BehaviorParameters().MovementSpeed = BehaviorParameters().RunSpeed;
  _behaviorState.Running = true;
}

void CharacterBehavior::RunStop() {
  // No ground or permission test here, so a run can also be ended in mid-air.
  BehaviorParameters().MovementSpeed = BehaviorParameters().WalkSpeed;
  _behaviorState.Running = false;
}

void CharacterBehavior::Flip() {
  Vector3 s = transform->localScale();
  // Mirroring the x scale turns the child objects along with the body. The facing flag is read
  // back from the scale, so the two cannot disagree.
  transform->SetLocalScale(Vector3(-s.x, s.y, s.z));
  _isFacingRight = transform->localScale().x > 0;
}

void CharacterBehavior::GravityActive(bool state) {
  if (!_controller) return;
  TamberControllerParameters& physics = _controller->Parameters();
  if (state) {
    // Only a zeroed gravity is replaced; a record that already has its own value, such as a
    // volume's, keeps it.
    if (physics.Gravity == 0) physics.Gravity = _originalGravity;
  } else {
    // Saves only a non-zero value. Otherwise a second call in a row would store 0 over, say, -15,
    // and there would be nothing left to restore.
    if (physics.Gravity != 0) _originalGravity = physics.Gravity;
    physics.Gravity = 0;
  }
}

// Selects the default record as an explicit override, so it also wins inside a volume, until the
// next volume is entered or left.
void CharacterBehavior::ResetParameters() { _overrideBehaviorParameters = &DefaultBehaviorParameters; }

// ---- animation ----------------------------------------------------------------------------------

void CharacterBehavior::UpdateAnimator() {
  if (!_animator || !_controller) return;
  const TamberControllerState& c = _controller->State();
  const CharacterBehaviorState& s = _behaviorState;
  Animator* a = _animator;
  ZebAnimator::UpdateAnimatorBool(a, "Grounded", c.IsGrounded());
  // The size of the wanted input, not the body's real speed, and without a sign, so walking left
  // and right look the same to the animator.
  ZebAnimator::UpdateAnimatorFloat(a, "Speed", std::fabs(_normalizedHorizontalSpeed));
  ZebAnimator::UpdateAnimatorFloat(a, "vSpeed", _controller->Speed().y);
  ZebAnimator::UpdateAnimatorBool(a, "Running", s.Running);
  ZebAnimator::UpdateAnimatorBool(a, "Dashing", s.Dashing);
  ZebAnimator::UpdateAnimatorBool(a, "Crouching", s.Crouching);
  ZebAnimator::UpdateAnimatorBool(a, "LookingUp", s.LookingUp);
  ZebAnimator::UpdateAnimatorBool(a, "WallClinging", s.WallClinging);
  ZebAnimator::UpdateAnimatorBool(a, "Jetpacking", s.Jetpacking);
  ZebAnimator::UpdateAnimatorBool(a, "Diving", s.Diving);
  ZebAnimator::UpdateAnimatorBool(a, "LadderClimbing", s.LadderClimbing);
  ZebAnimator::UpdateAnimatorFloat(a, "LadderClimbingSpeed", s.LadderClimbingSpeed);
  ZebAnimator::UpdateAnimatorBool(a, "FiringStop", s.FiringStop);
  ZebAnimator::UpdateAnimatorBool(a, "Firing", s.Firing);
  ZebAnimator::UpdateAnimatorInteger(a, "FiringDirection", s.FiringDirection);
  ZebAnimator::UpdateAnimatorBool(a, "MeleeAttacking", s.MeleeAttacking);
  ZebAnimator::UpdateAnimatorBool(a, "Jumping", s.Jumping);
  ZebAnimator::UpdateAnimatorBool(a, "DoubleJumping", s.DoubleJumping);
  ZebAnimator::UpdateAnimatorBool(a, "JustStartedJumping", s.JustStartedJumping);
  ZebAnimator::UpdateAnimatorBool(a, "CollidingLeft", c.IsCollidingLeft);
  ZebAnimator::UpdateAnimatorBool(a, "CollidingRight", c.IsCollidingRight);
  ZebAnimator::UpdateAnimatorBool(a, "Dangling", s.Dangling);
}

// ---- volumes and obstacles ----------------------------------------------------------------------

void CharacterBehavior::OnTriggerEnter2D(Collider2D* other) {
  if (!other) return;
  // A trap kills whatever protects the character: shield and transition only keep enemies off.
  if (Transform* parent = other->transform->parent(); parent && parent->gameObject->name == "trap")
    if (LevelFlow* manager = LevelFlow::Current()) manager->KillPlayer();
  if (auto* marker = other->GetComponent<HiddenObject>()) {
    posXGoThrough = other->transform->position().x;
    canGoThrough = true;
    _hiddenType = marker->currentType;
  }
  if (auto* volume = other->GetComponent<ControllerPhysicsVolume2D>()) {
    // The pointer and the weak reference must be set together, since BehaviorParameters() drops a
    // volume's record whose owner does not resolve. When a second volume is entered, its record
    // takes over.
    _overrideBehaviorParameters = &volume->BehaviorParameters;
    _overrideVolume = volume;
    _behaviorState.Diving = true;
  }
}

void CharacterBehavior::OnTriggerExit2D(Collider2D* other) {
  if (!other) return;
  // An obstacle that only turned walkers round becomes solid ground once the player is past it.
  if (other->gameObject->CompareTag("EnemyObstacle")) other->gameObject->layer = Layers::NameToLayer("Platforms");
  if (other->GetComponent<HiddenObject>()) canGoThrough = false;
  if (other->GetComponent<ControllerPhysicsVolume2D>()) {
    _overrideBehaviorParameters = nullptr;
    _overrideVolume = nullptr;
    _behaviorState.Diving = false;
  }
}

// ---- damage -------------------------------------------------------------------------------------

void CharacterBehavior::TakeDamage(int damage, Object* /*instigator*/) {
  if (HurtEffect) Instantiate(HurtEffect, transform->position(), transform->eulerAngles());
  // The switch works on whole layers, not on this object alone: every pair of bodies on layers 9
  // and 12, or 9 and 13, passes through each other until ResetLayerCollision runs half a second
  // later. The flicker is given the same half second.
  Physics2D::IgnoreLayerCollision(9, 12, true);
  Physics2D::IgnoreLayerCollision(9, 13, true);
  StartCoroutine(ResetLayerCollision(0.5f));
  if (auto* renderer = GetComponent<SpriteRenderer>())
    StartCoroutine(ZebImage::Flicker(renderer, Color32{255, 20, 20, 255}.ToColor(), 0.05f, 0.5f));
  _health = SaturatingSub(_health, damage);
  // Health can drop below zero, as when 3 damage meets 1 health and leaves -2, so the test is not
  // for exactly 0.
  if (_health <= 0)
    if (LevelFlow* manager = LevelFlow::Current()) manager->KillPlayer();
}

Routine CharacterBehavior::ResetLayerCollision(float delay) {
  co_await WaitForSeconds(delay);
  // These pairs must match the ones TakeDamage switches off; a pair left out here would stay
  // ignored.
  Physics2D::IgnoreLayerCollision(9, 12, false);
  Physics2D::IgnoreLayerCollision(9, 13, false);
}

BB_REGISTER_TYPES {
  using C = CharacterBehavior;
  TypeRegistry::Enum<C::STATE>({{"NORMAL", C::STATE::NORMAL}, {"MUSHROOM", C::STATE::MUSHROOM}, {"FLOWER", C::STATE::FLOWER}});
  TypeRegistry::Component<C>("CharacterBehavior")
      .Field("HeadCollider", &C::HeadCollider)
      .Field("DefaultBehaviorParameters", &C::DefaultBehaviorParameters)
      .Field("Permissions", &C::Permissions)
      .Field("TouchTheGroundEffect", &C::TouchTheGroundEffect)
      .Field("HurtEffect", &C::HurtEffect)
      .Field("currentState", &C::currentState)
      .Field("hidenState", &C::hidenState)
      .Field("hasShield", &C::hasShield)
      .Field("goThrough", &C::goThrough)
      .Field("canGoThrough", &C::canGoThrough)
      .Field("posXGoThrough", &C::posXGoThrough);
}

}  // namespace bb
