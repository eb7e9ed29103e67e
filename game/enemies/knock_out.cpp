/*
 * Turns an enemy over and lets it drop out of the level, and tells when it has fallen far enough
 * to be switched off.
 */
#include "game/enemies/knock_out.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "game/physics/tamber_controller.h"

namespace bb {

void KnockOut(GameObject* enemy, TamberController* controller) {
  Vector3 turn = enemy->transform->localEulerAngles();
  // Only z is replaced, so a turn about x or y survives the flip.
  turn.z = 180;
  enemy->transform->SetLocalEulerAngles(turn);
  controller->PlatformMask = LayerMask::GetMask({"Nothing"});
  if (auto* collider = enemy->GetComponent<Collider2D>()) collider->SetEnabled(false);
  controller->AddVerticalForce(15);
}

bool BelowTheLevel(const Transform* t) { return t->position().y < kBelowTheLevel; }

}  // namespace bb
