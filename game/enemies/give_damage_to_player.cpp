#include "game/enemies/give_damage_to_player.h"

#include "engine/core/reflection.h"

namespace bb {

void GiveDamageToPlayer::Die() {}

BB_REGISTER_TYPES {
  TypeRegistry::Component<GiveDamageToPlayer>("GiveDamageToPlayer")
      .Field("DamageToGive", &GiveDamageToPlayer::DamageToGive);
}

}  // namespace bb
