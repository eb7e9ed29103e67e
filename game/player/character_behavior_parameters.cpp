/*
 * Describes the tuning record to the reflection registry, pairing a text name with each member and
 * with each jump restriction. The registration holds names and member pointers only; the default
 * values stay with the struct's initialisers.
 */
#include "game/player/character_behavior_parameters.h"

#include "engine/core/reflection.h"

namespace bb {

// The quoted names are separate from the C++ identifiers, so renaming a member does not rename its
// entry, and data written with the old name depends on the string staying put. A new member or
// enum value needs its own line here to be known to the registry.
BB_REGISTER_TYPES {
  using P = CharacterBehaviorParameters;
  using J = P::JumpBehavior;
  TypeRegistry::Enum<J>({{"CanJumpOnGround", J::CanJumpOnGround},
                         {"CanJumpAnywhere", J::CanJumpAnywhere},
                         {"CantJump", J::CantJump},
                         {"CanJumpAnywhereAnyNumberOfTimes", J::CanJumpAnywhereAnyNumberOfTimes}});
  TypeRegistry::Record<P>("CharacterBehaviorParameters")
      .Field("SmoothMovement", &P::SmoothMovement)
      .Field("UseDefaultMecanim", &P::UseDefaultMecanim)
      .Field("JumpHeight", &P::JumpHeight)
      .Field("JumpMinimumAirTime", &P::JumpMinimumAirTime)
      .Field("NumberOfJumps", &P::NumberOfJumps)
      .Field("JumpRestrictions", &P::JumpRestrictions)
      .Field("JumpIsProportionalToThePressTime", &P::JumpIsProportionalToThePressTime)
      .Field("MovementSpeed", &P::MovementSpeed)
      .Field("CrouchSpeed", &P::CrouchSpeed)
      .Field("WalkSpeed", &P::WalkSpeed)
      .Field("RunSpeed", &P::RunSpeed)
      .Field("LadderSpeed", &P::LadderSpeed)
      .Field("DashDuration", &P::DashDuration)
      .Field("DashForce", &P::DashForce)
      .Field("DashCooldown", &P::DashCooldown)
      .Field("WallJumpForce", &P::WallJumpForce)
      .Field("WallClingingSlowFactor", &P::WallClingingSlowFactor)
      .Field("DanglingRaycastOrigin", &P::DanglingRaycastOrigin)
      .Field("DanglingRaycastLength", &P::DanglingRaycastLength)
      .Field("MaxHealth", &P::MaxHealth);
}

}  // namespace bb
