#pragma once
// The player's movement tuning. The character holds its own record; a physics volume (water) can
// hold another that the character uses while inside it. Run and crouch write `MovementSpeed` into
// whichever record is in use at that moment.
#include "engine/core/math.h"

namespace bb {

struct CharacterBehaviorParameters {
  enum class JumpBehavior { CanJumpOnGround = 0, CanJumpAnywhere = 1, CantJump = 2, CanJumpAnywhereAnyNumberOfTimes = 3 };

  bool SmoothMovement = true;
  bool UseDefaultMecanim = true;
  float JumpHeight = 3.025f;
  float JumpMinimumAirTime = 0.1f;
  int NumberOfJumps = 3;
  JumpBehavior JumpRestrictions = JumpBehavior::CanJumpOnGround;
  bool JumpIsProportionalToThePressTime = true;
  float MovementSpeed = 8;
  float CrouchSpeed = 4;
  float WalkSpeed = 8;
  float RunSpeed = 16;
  float LadderSpeed = 2;
  float DashDuration = 0.15f;
  float DashForce = 5;
  float DashCooldown = 2;
  Vector2 WallJumpForce{3, -3};
  float WallClingingSlowFactor = 0.6f;
  Vector3 DanglingRaycastOrigin{0.7f, -0.25f, 0};
  float DanglingRaycastLength = 2;
  int MaxHealth = 100;
};

}  // namespace bb
