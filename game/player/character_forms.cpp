// The player's forms, shield, death and finish. Placeholders until the forms land: callers
// (pickups, enemies, the level manager) already build against these names.
#include "game/player/character_behavior.h"

namespace bb {

void CharacterBehavior::GetMushRoom() {}
void CharacterBehavior::GetFlower() {}
void CharacterBehavior::RevertToNormal() {}
void CharacterBehavior::GetShield() {}
void CharacterBehavior::Kill() {}
void CharacterBehavior::RespawnAt(Vector3 /*spawnPoint*/) {}
void CharacterBehavior::FinishLevel() {}
void CharacterBehavior::GiveHealth(int /*health*/, Object* /*instigator*/) {}

}  // namespace bb
