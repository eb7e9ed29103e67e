/*
 * Moves a projectile by the same amount every frame and ends it in one of two ways, by its
 * distance from the camera or by touching the player.
 */
#include "game/enemies/enemy_bullet.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "game/core/game_manager.h"
#include "game/core/level_flow.h"
#include "game/player/character_behavior.h"

namespace bb {

void EnemyBullet::Update() {
  // Per frame, not per second: the frame rate is capped at 60, which makes this frame-exact.
  transform->Translate(transform->TransformDirection(_direction * _speed));
  if (LevelCamera* camera = LevelCamera::Current()) {
    const Vector3 here = transform->position();
    const Vector3 view = camera->transform->position();
    // Both limits are strict: a bullet 40 units beside the camera stays, one at 40.1 goes. Without
    // a current camera no distance ends it.
    if (Mathf::Abs(here.y - view.y) > 20 || Mathf::Abs(here.x - view.x) > 40) bb::Destroy(gameObject);
  }
}

// Colliders without a CharacterBehavior leave the bullet flying.
void EnemyBullet::OnTriggerEnter2D(Collider2D* other) {
  if (other && other->GetComponent<CharacterBehavior>()) bb::Destroy(gameObject);
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<EnemyBullet>("EnemyBullet")
      .Field("_speed", &EnemyBullet::_speed)
      .Field("_direction", &EnemyBullet::_direction);
}

}  // namespace bb
