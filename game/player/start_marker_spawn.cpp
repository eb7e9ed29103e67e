/*
 * Holds the player's body disabled from Start until the level has loaded, then places it once.
 * Update polls the loader each frame, moves the player to the start marker, applies the form and
 * enables the body again. After that `_placed` turns Update into a no-op.
 */
#include "game/player/start_marker_spawn.h"

#include <cstdlib>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "game/level/level_loader.h"
#include "game/physics/tamber_controller.h"

namespace bb {
namespace {

TamberController* Body(CharacterBehavior* player) { return player ? player->GetComponent<TamberController>() : nullptr; }

}  // namespace

void StartMarkerSpawn::Start() {
  GameObject* tagged = GameObject::FindWithTag("Player");
  _player = tagged ? tagged->GetComponent<CharacterBehavior>() : nullptr;
  // The environment variable wins over the StartForm set on the component; a value that is none of
  // the three names leaves StartForm as it was.
  if (const char* form = std::getenv("BB_PLAYER_FORM")) {
    std::string f = form;
    if (f == "NORMAL") StartForm = CharacterBehavior::STATE::NORMAL;
    if (f == "MUSHROOM") StartForm = CharacterBehavior::STATE::MUSHROOM;
    if (f == "FLOWER") StartForm = CharacterBehavior::STATE::FLOWER;
  }
  // Without a level the player would fall for as long as the file takes to arrive.
  if (TamberController* body = Body(_player.get())) body->SetEnabled(false);
}

void StartMarkerSpawn::Update() {
  if (_placed) return;
  CharacterBehavior* player = _player.get();
  LevelLoader* loader = LevelLoader::_instance.get();
  if (!player || !loader || !loader->loadLevelDone) return;
  // The first live copy with the marker's gid is used. If there is none, the player stays where it
  // is but still gets its form and is released.
  for (const LevelLoader::Placed& p : loader->placed()) {
    GameObject* marker = p.copy.get();
    if (p.gid != StartMarkerGid || !marker) continue;
    Vector3 at = marker->transform->position();
    // Only x and y come from the marker; the player's z is set to 0.
    player->transform->SetPosition(Vector3(at.x, at.y, 0));
    break;
  }
  ApplyForm(player, StartForm);
  // Put down at rest: whatever was asked of the body while it was held is not carried along.
  if (TamberController* body = Body(player)) {
    // The force is cleared before the body is enabled, so its first active step starts from zero.
    body->SetForce(Vector2::zero());
    body->SetEnabled(true);
  }
  _placed = true;
}

void StartMarkerSpawn::ApplyForm(CharacterBehavior* player, CharacterBehavior::STATE form) {
  player->currentState = form;
  auto* animator = player->GetComponent<Animator>();
  if (!animator) return;
  // Layers 1 and 2 carry the MUSHROOM and FLOWER looks; at most one has weight 1, and NORMAL sets
  // both to 0.
  animator->SetLayerWeight(1, form == CharacterBehavior::STATE::MUSHROOM ? 1.f : 0.f);
  animator->SetLayerWeight(2, form == CharacterBehavior::STATE::FLOWER ? 1.f : 0.f);
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<StartMarkerSpawn>("StartMarkerSpawn")
      .Field("StartMarkerGid", &StartMarkerSpawn::StartMarkerGid)
      .Field("StartForm", &StartMarkerSpawn::StartForm);
}

}  // namespace bb
