// What `--print-state` tells about the player at the end of a run.
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/run_report.h"
#include "engine/core/transform.h"
#include "game/core/boot_hooks.h"
#include "game/physics/tamber_controller.h"
#include "game/player/character_behavior.h"
#include "game/player/input_manager.h"

namespace bb {
namespace {

// NORMAL and any value without a case of its own are both reported as "NORMAL".
const char* FormName(CharacterBehavior::STATE form) {
  switch (form) {
    case CharacterBehavior::STATE::MUSHROOM: return "MUSHROOM";
    case CharacterBehavior::STATE::FLOWER: return "FLOWER";
    default: return "NORMAL";
  }
}

// Prefers the character the input mapping drives and falls back to the tagged object when the
// mapping has none. With neither, the report holds a JSON null instead of an object.
nlohmann::json PlayerState() {
  CharacterBehavior* player = InputManager::_player.get();
  if (!player)
    if (GameObject* tagged = GameObject::FindWithTag("Player")) player = tagged->GetComponent<CharacterBehavior>();
  if (!player) return nullptr;
  const Vector3 p = player->transform->position();
  const TamberController* body = player->Controller();
  // A player without a controller is reported with zero velocity and as not grounded, so the keys
  // stay the same.
  const Vector2 v = body ? body->Speed() : Vector2();
  const CharacterBehaviorState& s = player->BehaviorState();
  return {{"x", p.x},
          {"y", p.y},
          {"vx", v.x},
          {"vy", v.y},
          {"grounded", body && body->State().IsGrounded()},
          {"facingRight", player->IsFacingRight()},
          {"jumpsLeft", s.NumberOfJumpsLeft},
          {"running", s.Running},
          {"crouching", s.Crouching},
          {"wallClinging", s.WallClinging},
          {"form", FormName(player->currentState)},
          {"dead", s.IsDead},
          {"health", player->Health()}};
}

void PlayerBoot(const LaunchOptions&) { RunReport::Add("player", PlayerState); }

// Initialising this constant adds the boot hook during static initialisation; the comma expression
// drops the call's result and yields true. Nothing reads the constant itself.
[[maybe_unused]] const bool kRegistered = (AddBootHook(&PlayerBoot), true);

}  // namespace
}  // namespace bb
