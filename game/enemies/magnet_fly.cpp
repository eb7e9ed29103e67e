/*
 * Glides a flyer at the player and halts it on sight. Each fixed step takes the look direction
 * from the current scale, moves, casts the ray and then mirrors, so the ray's result and the new
 * facing count from the next step on.
 */
#include "game/enemies/magnet_fly.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/zeb_debug.h"

namespace bb {

void MagnetFly::Start() {
  _directionLeft = Vector2(-1, 0);
  _directionRight = Vector2(1, 0);
  if (GameObject* tagged = GameObject::FindWithTag("Player")) {
    player = tagged->transform;
    _player = player;
  }
  // Kept because CheckHit sets MoveSpeed to 0 and needs the value to restore it.
  MaxSpeed = MoveSpeed;
  _sightMask = LayerMask::GetMask({"Player"});
}

void MagnetFly::FixedUpdate() {
  Transform* target = _player.get();
  if (!target) return;
  // A positive scale faces left: x = 1 gives (-1, 0), x = -1 gives (1, 0).
  _direction = transform->localScale().x < 0 ? -_directionLeft : -_directionRight;
  const Vector2 here = transform->position();
  const Vector2 there = target->position();
  if (Vector2::Distance(here, there) <= MinDist)
    transform->SetPosition(Vector3(Vector2::MoveTowards(here, there, MoveSpeed * Time::fixedDeltaTime)));
  CheckHit();
  Flip();
}

void MagnetFly::CheckHit() {
  const RaycastHit2D hit = ZebDebug::RayCast(transform->position(), _direction, checkDistance, _sightMask,
                                             Color::yellow(), true);
  MoveSpeed = hit ? 0 : MaxSpeed;
}

void MagnetFly::Flip() {
  Transform* target = _player.get();
  if (!target) return;
  Vector3 scale = transform->localScale();
  // Taking the absolute value first lets this run every step without flipping back. A flyer at x =
  // 5 with the player at 3 gets a positive scale and so looks left; an equal x does the same.
  scale.x = transform->position().x >= target->position().x ? Mathf::Abs(scale.x) : -Mathf::Abs(scale.x);
  transform->SetLocalScale(scale);
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<MagnetFly>("MagnetFly")
      .Field("MoveSpeed", &MagnetFly::MoveSpeed)
      .Field("MinDist", &MagnetFly::MinDist)
      .Field("checkDistance", &MagnetFly::checkDistance);
}

}  // namespace bb
