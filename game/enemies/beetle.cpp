/*
 * Asks StompFromAbove every frame whether a player has landed on this object, and answers a stomp
 * with damage to its own Health and a sound. Start looks up the collider and the Health that the
 * per-frame check then uses.
 */
#include "game/enemies/beetle.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/physics2d/box_collider2d.h"
#include "game/core/game_audio.h"
#include "game/enemies/health.h"
#include "game/enemies/stomp_rays.h"
#include "game/physics/tamber_controller.h"

namespace bb {

void Beetle::Start() {
  _boxCollider = GetComponent<BoxCollider2D>();
  _health = GetComponent<Health>();
}

void Beetle::Update() { CastRaysAbove(); }

void Beetle::CastRaysAbove() {
  TamberController* player = StompFromAbove(_boxCollider, NumberOfRays, PlayerMask, KnockbackForce);
  if (!player) return;
  // Without a Health the stomp still sounds.
  if (_health) {
    // A boss also pushes the player sideways, against the sign of its x scale: force 10 at scale
    // -1 gives +10.
    if (_health->isBoss) player->AddHorizontalForce(-KnockbackForce * transform->localScale().x);
    _health->TakeDamage(DamagePerStomp, gameObject);
  }
  if (GameAudio* audio = GameAudio::Current()) audio->PlayCharacterStomp();
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<Beetle>("Beetle")
      .Field("NumberOfRays", &Beetle::NumberOfRays)
      .Field("KnockbackForce", &Beetle::KnockbackForce)
      .Field("PlayerMask", &Beetle::PlayerMask)
      .Field("DamagePerStomp", &Beetle::DamagePerStomp);
}

}  // namespace bb
