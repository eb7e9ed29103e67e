#include "game/enemies/stomp_rays.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/debug_lines.h"
#include "engine/physics2d/physics2d.h"
#include "game/core/zeb_debug.h"
#include "game/physics/tamber_controller.h"

namespace bb {

TamberController* StompFromAbove(const BoxCollider2D* box, int numberOfRays, LayerMask playerMask, float knockbackForce) {
  if (!box) return nullptr;
  const Bounds bounds = box->bounds();
  const Vector2 left(bounds.min().x, bounds.max().y);
  const Vector2 right(bounds.max().x, bounds.max().y);
  // The rays lie inside the box from the top edge to 0.5 above it: one overlap test of the circle
  // around that box tells when none of them can hit, which is almost every frame. With the debug
  // view on, every ray is cast (and drawn) as before.
  const Vector2 centre((left.x + right.x) / 2, left.y + 0.25f);
  const float reach = Vector2(right.x - centre.x, 0.25f).magnitude();
  if (!DebugLines::enabled && !Physics2D::OverlapCircle(centre, reach, playerMask)) return nullptr;
  const int rays = std::max(2, numberOfRays);
  RaycastHit2D hit;
  for (int i = 0; i < rays; ++i) {
    const Vector2 origin = left + (right - left) * (static_cast<float>(i) / static_cast<float>(rays - 1));
    hit = ZebDebug::RayCast(origin, Vector2::up(), 0.5f, playerMask, Color::black(), true);
    if (hit) break;
  }
  if (!hit) return nullptr;
  // Overlapping from the side is no stomp: the feet must be at or above the enemy's top.
  if (bounds.max().y > hit.collider->bounds().min().y) return nullptr;
  auto* body = hit.collider->GetComponent<TamberController>();
  if (!body || body->Speed().y >= 0) return nullptr;
  body->AddVerticalForce(knockbackForce);
  return body;
}

}  // namespace bb
