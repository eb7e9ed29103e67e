/*
 * Registers the ability switches under text names, one entry for each member of the record,
 * including those no ability reads, so that their names stay known to the registry.
 */
#include "game/player/character_behavior_permissions.h"

#include "engine/core/reflection.h"

namespace bb {

// A switch added to the struct needs an entry here too.
BB_REGISTER_TYPES {
  using P = CharacterBehaviorPermissions;
  TypeRegistry::Record<P>("CharacterBehaviorPermissions")
      .Field("RunEnabled", &P::RunEnabled)
      .Field("DashEnabled", &P::DashEnabled)
      .Field("JetpackEnabled", &P::JetpackEnabled)
      .Field("JumpEnabled", &P::JumpEnabled)
      .Field("CrouchEnabled", &P::CrouchEnabled)
      .Field("ShootEnabled", &P::ShootEnabled)
      .Field("WallJumpEnabled", &P::WallJumpEnabled)
      .Field("WallClingingEnabled", &P::WallClingingEnabled)
      .Field("MeleeAttackEnabled", &P::MeleeAttackEnabled)
      .Field("DanglingEnabled", &P::DanglingEnabled);
}

}  // namespace bb
