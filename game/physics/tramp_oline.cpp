/*
 * Each frame Update looks for one body over the top edge, drops it unless it is wholly above and
 * falling, and then replaces its vertical speed and sets off the animation and the sound. Start
 * must have found the box first, otherwise Update does nothing.
 */
#include "game/physics/tramp_oline.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/physics2d/box_collider2d.h"
#include "game/core/game_audio.h"
#include "game/core/zeb_animator.h"
#include "game/core/zeb_debug.h"
#include "game/physics/tamber_controller.h"

namespace bb {

void TrampOline::Start() { _boxCollider = GetComponent<BoxCollider2D>(); }

void TrampOline::Update() {
  if (!_boxCollider) return;
  const Bounds bounds = _boxCollider->bounds();
  const Vector2 leftmost(bounds.min().x, bounds.max().y);
  const Vector2 rightmost(bounds.max().x, bounds.max().y);
  // At least two rays, since the spacing below divides by rays - 1. Five rays start at 0, 0.25,
  // 0.5, 0.75 and 1 of the width.
  const int rays = std::max(2, NumberOfRays);
  RaycastHit2D hit;
  for (int i = 0; i < rays; ++i) {
    const Vector2 origin = leftmost + (rightmost - leftmost) * (static_cast<float>(i) / static_cast<float>(rays - 1));
    hit = ZebDebug::RayCast(origin, Vector2::up(), 0.5f, PlayerMask, Color::black(), true);
    if (hit) break;
  }
  if (!hit) return;
  if (bounds.max().y > hit.collider->bounds().min().y) return;
  auto* controller = hit.collider->GetComponent<TamberController>();
  if (!controller || controller->Speed().y >= 0) return;
  // From v = sqrt(2 * g * h): a boost of 40 under gravity -15 gives sqrt(1200), about 34.6 units
  // per second. Zero or upward gravity gives 0 instead of the root of a negative number.
  controller->SetVerticalForce(std::sqrt(std::max(0.f, JumpPlatformBoost * -2 * controller->Parameters().Gravity)));
  if (auto* animator = GetComponent<Animator>()) ZebAnimator::SetAnimatorTrigger(animator, "Bounce");
  if (GameAudio* audio = GameAudio::Current()) audio->PlayStrongJump();
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<TrampOline>("TrampOline")
      .Field("_boxCollider", &TrampOline::_boxCollider)
      .Field("NumberOfRays", &TrampOline::NumberOfRays)
      .Field("PlayerMask", &TrampOline::PlayerMask)
      .Field("JumpPlatformBoost", &TrampOline::JumpPlatformBoost);
}

}  // namespace bb
