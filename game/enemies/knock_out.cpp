/*
 * Takes an enemy out of play by stopping its behaviours and, if it has a controller, dropping it
 * upside down through the level. BelowTheLevel tells the callers when a falling body can be
 * switched off.
 */
#include "game/enemies/knock_out.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "game/enemies/health.h"
#include "game/core/level_flow.h"
#include "game/physics/fall_down.h"
#include "game/physics/tamber_controller.h"

namespace bb {

namespace {
constexpr float kBodyMargin = 1;  // half the tallest enemy body, units
}  // namespace

void KnockOut(GameObject* enemy, TamberController* controller, Behaviour* watcher) {
  // An upside-down thrower or boss must not go on throwing, walking or stomping on its way down.
  for (const auto& c : enemy->components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    // The controller has to keep running because it carries out the hop and the fall. A null
    // watcher matches nothing, since b is not null by then.
    if (!b || b == watcher || b == controller || dynamic_cast<FallDown*>(b)) continue;
    b->SetEnabled(false);
  }
  if (auto* health = enemy->GetComponent<Health>()) health->Defeated();
  // Without a controller there is nothing to move the body, so it is neither turned nor made to
  // hop.
  if (!controller) return;
  Vector3 turn = enemy->transform->localEulerAngles();
  turn.z = 180;
  enemy->transform->SetLocalEulerAngles(turn);
  controller->PlatformMask = LayerMask::GetMask({"Nothing"});
  if (auto* collider = enemy->GetComponent<Collider2D>()) collider->SetEnabled(false);
  controller->AddVerticalForce(15);
}

bool BelowTheLevel(const Transform* t) {
  float bottom = kBelowTheLevel;
  // With the lower edge of the bounds at y = -10 the limit is -11: a body at -10.5 is still in the
  // level, one at -11.5 is below it.
  if (const LevelCamera* camera = LevelCamera::Current()) bottom = camera->CameraBounds().min().y - kBodyMargin;
  return t->position().y < bottom;
}

void LeaveTheLevel(GameObject* enemy) {
  if (auto* health = enemy->GetComponent<Health>()) health->Defeated();
  enemy->SetActive(false);
}

}  // namespace bb
