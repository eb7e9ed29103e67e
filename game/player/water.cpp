/*
 * Handles the player crossing the water's edge. Entering stores a jump count and splashes; leaving
 * writes that count back, splashes again and sets the upward kick. Both handlers use Swimmer to
 * pass over other objects.
 */
#include "game/player/water.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "game/physics/tamber_controller.h"
#include "game/player/character_behavior.h"

namespace bb {
namespace {

// Returns null unless the collider's object has both components; `controller` is written only on
// success, so callers must test the result before using it.
CharacterBehavior* Swimmer(Collider2D* other, TamberController** controller) {
  if (!other) return nullptr;
  auto* character = other->GetComponent<CharacterBehavior>();
  auto* body = other->GetComponent<TamberController>();
  if (!character || !body) return nullptr;
  *controller = body;
  return character;
}

}  // namespace

void Water::OnTriggerEnter2D(Collider2D* other) {
  TamberController* controller = nullptr;
  CharacterBehavior* player = Swimmer(other, &controller);
  if (!player) return;
  // Entering with 1 jump left saves 2.
  _numberOfJumpsSaved = player->BehaviorState().NumberOfJumpsLeft + 1;
  Splash(player->transform->position());
}

void Water::OnTriggerExit2D(Collider2D* other) {
  TamberController* controller = nullptr;
  CharacterBehavior* player = Swimmer(other, &controller);
  if (!player) return;
  // Overwrites whatever the stay did to the count, so jumps used in the water cost nothing
  // afterwards.
  player->BehaviorState().NumberOfJumpsLeft = _numberOfJumpsSaved;
  Splash(player->transform->position());
  controller->SetVerticalForce(std::fabs(WaterExitForce));
}

void Water::Splash(Vector3 splashPosition) {
  if (WaterEntryEffect) Instantiate(WaterEntryEffect, splashPosition, Vector3());
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<Water>("Water")
      .Field("WaterExitForce", &Water::WaterExitForce)
      .Field("WaterEntryEffect", &Water::WaterEntryEffect);
}

}  // namespace bb
