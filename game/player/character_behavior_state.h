#pragma once
// The character's momentary flags, rewritten as it moves. Many exist for abilities the game does
// not use (ladders, jetpack, dash, melee); they stay false but keep the animation parameters fed.
namespace bb {

class ButtonActivated;

class CharacterBehaviorState {
 public:
  bool CanJump = false;
  bool CanShoot = false;
  bool CanMelee = false;
  bool CanDash = false;
  bool CanMoveFreely = false;
  bool CanJetpack = false;
  int NumberOfJumpsLeft = 0;
  bool Dashing = false;
  bool Running = false;
  bool Crouching = false;
  bool CrouchingPreviously = false;
  bool LookingUp = false;
  bool WallClinging = false;
  bool Jetpacking = false;
  bool Diving = false;
  bool Firing = false;
  bool FiringStop = false;
  bool MeleeAttacking = false;
  bool LadderColliding = false;
  bool Gripping = false;
  bool Dangling = false;
  bool LadderTopColliding = false;
  bool LadderClimbing = false;
  float LadderClimbingSpeed = 0;
  int FiringDirection = 0;
  bool IsDead = false;
  float JetpackFuelDurationLeft = 0;
  bool InButtonActivatedZone = false;
  ButtonActivated* ButtonActivatedZone = nullptr;
  bool JustStartedJumping = false;
  bool Jumping = false;
  bool DoubleJumping = false;

  // The values a character starts its first frame with; flags it does not name keep theirs.
  void Initialize();
  // Start of every frame's bookkeeping: shooting allowed again, the jump start seen once.
  void UpdateReset();
};

}  // namespace bb
