/*
 * Compares the edges of the player's box with a rectangle taken from the camera once at the start,
 * and moves the player back when it crosses an edge that is not set to Nothing. Only the left edge
 * is worked out anew each frame, from the main camera's position. GameManager::_camera has to be
 * set before Start runs, or the rectangle stays empty and Update does nothing.
 */
#include "game/flow/player_bounds.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "game/core/game_manager.h"
#include "game/flow/camera_controller.h"
#include "game/flow/level_manager.h"
#include "game/player/character_behavior.h"

namespace bb {

void PlayerBounds::Start() {
  _player = GetComponent<CharacterBehavior>();
  _boxCollider = GetComponent<BoxCollider2D>();
  if (CameraController* camera = GameManager::_camera.get()) _bounds = camera->CameraBounds();
}

void PlayerBounds::Update() {
  CharacterBehavior* player = _player.get();
  BoxCollider2D* box = _boxCollider.get();
  // A dead player has to be left alone: it falls through the level, and a bottom edge set to Kill
  // would otherwise start a new death sequence each frame.
  if (!player || player->BehaviorState().IsDead) return;
  const Vector3 scale = transform->localScale();
  // Half the box in world units. The absolute value keeps it positive when the scale is negative;
  // without a box the player counts as a point.
  const float hx = (box ? box->size.x : 0) * std::fabs(scale.x) / 2;
  const float hy = (box ? box->size.y : 0) * std::fabs(scale.y) / 2;
  const Vector3 size = _bounds.size();
  if (size.x == 0 || size.y == 0) return;
  const Vector3 min = _bounds.min(), max = _bounds.max();

  // Read afresh for each test, because an earlier correction may have moved the player: in a
  // corner the Right test must keep the y that Above has just set.
  auto position = [this] { return transform->position(); };
  if (Above != BoundsBehavior::Nothing && position().y + hy > max.y)
    ApplyBoundsBehavior(Above, Vector2(position().x, max.y - hy));
  if (Below != BoundsBehavior::Nothing && position().y - hy < min.y)
    ApplyBoundsBehavior(Below, Vector2(position().x, min.y + hy));
  if (Right != BoundsBehavior::Nothing && position().x + hx > max.x)
    ApplyBoundsBehavior(Right, Vector2(max.x - hx, position().y));
  if (Left != BoundsBehavior::Nothing) {
    Camera* view = Camera::main();
    // Half the starting width left of the camera: with the view at x = 20 and a width of 16 the
    // edge is at 12. A player with half width 0.5 at 12.3 reaches 11.8 and is put at 12.5.
    const float left = (view ? view->transform->position().x : _bounds.center.x) - size.x / 2;
    if (position().x - hx < left) ApplyBoundsBehavior(Left, Vector2(left + hx, position().y));
  }
}

// The position is set whatever the behavior, Nothing included, so the caller must rule out Nothing
// first.
void PlayerBounds::ApplyBoundsBehavior(BoundsBehavior behavior, Vector2 constrainedPosition) {
  if (behavior == BoundsBehavior::Kill)
    if (LevelManager* manager = LevelManager::Instance()) manager->KillPlayer();
  transform->SetPosition(Vector3(constrainedPosition.x, constrainedPosition.y, 0));
}

BB_REGISTER_TYPES {
  using B = PlayerBounds::BoundsBehavior;
  TypeRegistry::Enum<B>({{"Nothing", B::Nothing}, {"Constrain", B::Constrain}, {"Kill", B::Kill}});
  TypeRegistry::Component<PlayerBounds>("PlayerBounds")
      .Field("Above", &PlayerBounds::Above)
      .Field("Below", &PlayerBounds::Below)
      .Field("Left", &PlayerBounds::Left)
      .Field("Right", &PlayerBounds::Right);
}

}  // namespace bb
