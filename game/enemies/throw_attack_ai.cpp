/*
 * Counts game time down to the next throw. When it runs out, a single frame sets the animation
 * trigger, creates the projectile and plays the shot sound, and each of these is skipped by itself
 * when its object is absent.
 */
#include "game/enemies/throw_attack_ai.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/game_audio.h"

namespace bb {

void ThrowAttackAI::Start() {
  _nextShotInSeconds = FireRate;
  _animator = GetComponent<Animator>();
}

void ThrowAttackAI::Update() {
  _nextShotInSeconds -= Time::deltaTime;
  if (_nextShotInSeconds > 0) return;
  // Starting again from the full FireRate drops any overshoot, so a long frame still gives one
  // throw; a FireRate of 0 throws every frame.
  _nextShotInSeconds = FireRate;
  if (_animator) _animator->SetTrigger("Attack");
  if (Projectile) {
    const Vector3 at = spawnPoint ? spawnPoint->position() : transform->position();
    Instantiate(Projectile, at, transform->eulerAngles());
  }
  if (GameAudio* audio = GameAudio::Current()) audio->PlayEnemyShoot();
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<ThrowAttackAI>("ThrowAttackAI")
      .Field("FireRate", &ThrowAttackAI::FireRate)
      .Field("Projectile", &ThrowAttackAI::Projectile)
      .Field("spawnPoint", &ThrowAttackAI::spawnPoint);
}

}  // namespace bb
