#pragma once
// Ability switches of the character. Only run, crouch, jump, wall clinging and the ledge probe read
// theirs; the others are kept so that data written for the full set of abilities still loads.
namespace bb {

struct CharacterBehaviorPermissions {
  bool RunEnabled = true;
  bool DashEnabled = true;
  bool JetpackEnabled = true;
  bool JumpEnabled = true;
  bool CrouchEnabled = true;
  bool ShootEnabled = true;
  bool WallJumpEnabled = true;
  bool WallClingingEnabled = true;
  bool MeleeAttackEnabled = true;
  bool DanglingEnabled = true;
};

}  // namespace bb
