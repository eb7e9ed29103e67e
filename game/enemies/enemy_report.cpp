// What `--print-state` tells about the enemies at the end of a run: how many are alive, the
// level's boss, if it has one, and each enemy copy with its place.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/run_report.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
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

bool IsEnemy(const GameObject* go) { return go->GetComponent<Health>() || go->GetComponent<Snail>(); }

// The template's name: a copy is named after it with "(Clone)" added.
std::string Kind(const std::string& name) {
  constexpr std::string_view kCopy = "(Clone)";
  if (name.size() >= kCopy.size() && name.compare(name.size() - kCopy.size(), kCopy.size(), kCopy) == 0)
    return name.substr(0, name.size() - kCopy.size());
  return name;
}

// Every enemy copy in creation order, switched off or not, where it is now.
nlohmann::json EnemyList() {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& go : Runtime::Get().objects()) {
    if (!go || go->_destroyed || !IsEnemy(go.get())) continue;
    const Vector3 p = go->transform->position();
    list.push_back({{"kind", Kind(go->name)}, {"x", p.x}, {"y", p.y}, {"alive", Alive(go.get())}});
  }
  return list;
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
  RunReport::Add("enemyList", EnemyList);
}

[[maybe_unused]] const bool kRegistered = (AddBootHook(&EnemyBoot), true);

}  // namespace
}  // namespace bb
