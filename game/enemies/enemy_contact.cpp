/*
 * Recognises the player behind a collider, then computes and applies the push and damage of an
 * enemy's touch.
 */
#include "game/enemies/enemy_contact.h"

#include "engine/core/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "game/physics/tamber_controller.h"
#include "game/player/character_behavior.h"

namespace bb {

CharacterBehavior* PlayerOf(Collider2D* other) {
  if (!other) return nullptr;
  auto* player = other->GetComponent<CharacterBehavior>();
  if (!player || !other->CompareTag("Player")) return nullptr;
  return player;
}

// A relative velocity of (3, -4) gives (-15, 8): 3 * 5 lies within 10 to 20, 4 * 2 within 0 to 15,
// and both signs turn.
Vector2 KnockbackForce(Vector2 v) {
  return {-Mathf::Sign(v.x) * Mathf::Clamp(Mathf::Abs(v.x) * 5, 10.f, 20.f),
          -Mathf::Sign(v.y) * Mathf::Clamp(Mathf::Abs(v.y) * 2, 0.f, 15.f)};
}

void KnockBackAndHurt(CharacterBehavior* player, Vector2 reversedEnemyVelocity, int damage, GameObject* enemy) {
  // `player` must not be null; a missing controller skips only the push, not the damage.
  if (TamberController* body = player->Controller()) body->SetForce(KnockbackForce(body->Speed() + reversedEnemyVelocity));
  player->TakeDamage(damage, enemy);
}

}  // namespace bb
