/*
 * Sets the flags in two steps: a full starting set once, then a small reset each frame that leaves
 * ongoing actions alone.
 */
#include "game/player/character_behavior_state.h"

namespace bb {

void CharacterBehaviorState::Initialize() {
  CanShoot = true;
  CanMelee = true;
  CanDash = true;
  CanMoveFreely = true;
  CanJetpack = true;
  Dashing = false;
  Running = false;
  Crouching = false;
  CrouchingPreviously = false;
  LookingUp = false;
  WallClinging = false;
  Jetpacking = false;
  Diving = false;
  Firing = false;
  FiringStop = false;
  MeleeAttacking = false;
  LadderColliding = false;
  LadderTopColliding = false;
  LadderClimbing = false;
  LadderClimbingSpeed = 0;
  FiringDirection = 3;
  InButtonActivatedZone = false;
  ButtonActivatedZone = nullptr;
}

void CharacterBehaviorState::UpdateReset() {
  CanShoot = true;
  JustStartedJumping = false;
  // FiringStop survives as long as Firing is set, and is dropped at the first reset after that.
  if (!Firing) FiringStop = false;
}

}  // namespace bb
