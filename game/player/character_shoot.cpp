/*
 * Spawns the character's bullets, as single shots or repeated fire, with both ways sharing one
 * timer and passing through FireProjectile, which copies the template and hands the copy its
 * shooter, direction and the shooter's speed.
 */
#include "game/player/character_shoot.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/game_audio.h"
#include "game/physics/tamber_controller.h"
#include "game/player/bullet.h"

namespace bb {

void CharacterShoot::Start() { _controller = GetComponent<TamberController>(); }

void CharacterShoot::ShootOnce() {
  if (GameAudio* audio = GameAudio::Current()) audio->PlayCharacterShoot();
  FireProjectile();
  // Restarting the timer makes repeated fire wait a full interval after a single shot.
  _fireTimer = 0;
}

void CharacterShoot::ShootStart() {
  // FireRate is the time between shots in seconds: at 0.25 with frames of 0.125 the third call
  // fires, since 0.25 is not yet greater.
  _fireTimer += Time::deltaTime;
  if (_fireTimer > FireRate) {
    FireProjectile();
    _fireTimer = 0;
  }
}

void CharacterShoot::FireProjectile() {
  if (!_bullet) return;
  const Vector2 direction = transform->localScale().x > 0 ? Vector2(1, 0) : Vector2(-1, 0);
  const Vector3 muzzle = shootPosition ? shootPosition->position() : transform->position();
  GameObject* copy = Instantiate(_bullet, muzzle, transform->eulerAngles());
  Bullet* bullet = copy ? copy->GetComponent<Bullet>() : nullptr;
  if (!bullet) return;
  bullet->Initialize(gameObject, direction, _controller ? _controller->Speed() : Vector2());
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<CharacterShoot>("CharacterShoot")
      .Field("FireRate", &CharacterShoot::FireRate)
      .Field("shootPosition", &CharacterShoot::shootPosition)
      .Field("_bullet", &CharacterShoot::_bullet);
}

}  // namespace bb
