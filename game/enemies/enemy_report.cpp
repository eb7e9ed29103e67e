// What `--print-state` tells about the enemies at the end of a run: how many are alive, and the
// level's boss, if it has one.
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/run_report.h"
#include "engine/core/runtime.h"
#include "game/core/boot_hooks.h"
#include "game/enemies/give_damage_to_player.h"
#include "game/enemies/health.h"
#include "game/enemies/snail.h"

namespace bb {
namespace {

bool KnockedOut(const GameObject* go) {
  const auto* contact = go->GetComponent<GiveDamageToPlayer>();
  return contact && contact->knockedOut();
}

// In play: active, not dead by its hit points, not knocked out by a shell, a block or the shield.
bool Alive(const GameObject* go) {
  if (go->_destroyed || !go->activeInHierarchy() || KnockedOut(go)) return false;
  if (const auto* health = go->GetComponent<Health>()) return !health->dead();
  if (const auto* snail = go->GetComponent<Snail>()) return !snail->dead();
  return false;
}

nlohmann::json EnemiesAlive() {
  int alive = 0;
  for (const auto& go : Runtime::Get().objects())
    if (go && Alive(go.get())) ++alive;
  return alive;
}

nlohmann::json Boss() {
  for (const auto& go : Runtime::Get().objects()) {
    if (!go || go->_destroyed) continue;
    const auto* health = go->GetComponent<Health>();
    if (!health || !health->isBoss) continue;
    return {{"alive", Alive(go.get())}, {"health", health->CurrentHealth()}};
  }
  return nullptr;
}

void EnemyBoot(const LaunchOptions&) {
  RunReport::Add("enemies", EnemiesAlive);
  RunReport::Add("boss", Boss);
}

[[maybe_unused]] const bool kRegistered = (AddBootHook(&EnemyBoot), true);

}  // namespace
}  // namespace bb
