#pragma once
// What an enemy's touch does to the player, shared by the contact damage and the snail: who counts
// as the player, and the push away plus the hit that a normal-form player gets.
#include "engine/core/math.h"

namespace bb {

class CharacterBehavior;
class Collider2D;
class GameObject;

// The player behind a collider: the collider's object carries a CharacterBehavior and is tagged
// "Player". Null for anything else.
CharacterBehavior* PlayerOf(Collider2D* other);

// The push for a player moving at `relativeVelocity` against the enemy: away from the way it
// moves, x between 10 and 20 units/s, y up to 15. A still contact (sign(0) = +1) pushes left.
Vector2 KnockbackForce(Vector2 relativeVelocity);

// Pushes the player with KnockbackForce(player speed + reversedEnemyVelocity) and hurts it by
// `damage`. `reversedEnemyVelocity` is the enemy's own velocity with its sign turned, as the
// enemies measure it.
void KnockBackAndHurt(CharacterBehavior* player, Vector2 reversedEnemyVelocity, int damage, GameObject* enemy);

}  // namespace bb
