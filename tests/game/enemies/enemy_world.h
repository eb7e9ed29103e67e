#pragma once
// Small worlds for the enemy tests: the player's world (floor, blocks, layers, the game's content)
// plus a player whose form operations are counted, and enemies put together in code from the
// same components the templates use. Sizes are in tiles; enemies are 1 x 1.
#include <deque>
#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/beetle.h"
#include "game/enemies/give_damage_to_player.h"
#include "game/enemies/health.h"
#include "game/enemies/simple_walk.h"
#include "game/enemies/snail.h"
#include "game/flow/camera_controller.h"
#include "game/physics/tamber_controller.h"
#include "game/player/character_behavior.h"
#include "tests/game/player/player_world.h"

namespace bb::test {

// The player with its form change counted instead of run (the forms have their own tests).
class SpyPlayer : public CharacterBehavior {
 public:
  int reverts = 0;
  void RevertToNormal() override { ++reverts; }
};

// What a test changes on an enemy before it wakes up.
using Tune = std::function<void(GameObject&)>;

class EnemyWorld : public PlayerWorld {
 protected:
  void TearDown() override {
    Physics2D::IgnoreLayerCollision(9, 12, false);
    Physics2D::IgnoreLayerCollision(9, 13, false);
    PlayerWorld::TearDown();
  }

  // As PlayerWorld::MakePlayer, with the counting player.
  static SpyPlayer* MakeSpy(Vector2 feet, const std::function<void(SpyPlayer&)>& tune = {}) {
    GameObject* go = GameObject::Create("Player");
    go->SetActive(false);
    go->tag = "Player";
    go->layer = Layer("Player");
    go->transform->SetPosition(Vector3(feet.x, feet.y + 0.5f, 0));
    go->AddComponent<BoxCollider2D>()->isTrigger = true;
    auto* c = go->AddComponent<TamberController>();
    c->PlatformMask = LayerMask::GetMask({"Platforms"});
    c->DefaultParameters.DrawRaycastsGizmos = false;
    auto* player = go->AddComponent<SpyPlayer>();
    if (tune) tune(*player);
    go->SetActive(true);
    return player;
  }

  // An enemy body on the "Enemies" layer with its feet at `feet`: renderer, box, controller.
  static GameObject* EnemyBody(const std::string& name, Vector2 feet, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    go->layer = Layer("Enemies");
    go->transform->SetPosition(Vector3(feet.x, feet.y + 0.5f, 0));
    go->AddComponent<SpriteRenderer>();
    go->AddComponent<BoxCollider2D>()->isTrigger = trigger;
    auto* c = go->AddComponent<TamberController>();
    c->PlatformMask = LayerMask::GetMask({"Platforms"});
    c->DefaultParameters.DrawRaycastsGizmos = false;
    return go;
  }

  // The stompable walker: SimpleWalk, Health, Beetle, GiveDamageToPlayer.
  static GameObject* Walker(Vector2 feet, const Tune& tune = {}) {
    GameObject* go = EnemyBody("walker", feet);
    auto* walk = go->AddComponent<SimpleWalk>();
    walk->GoesRightInitially = false;
    go->AddComponent<Health>()->InitialHealth = 1;
    auto* beetle = go->AddComponent<Beetle>();
    beetle->PlayerMask = LayerMask::GetMask({"Player"});
    beetle->DamagePerStomp = 1;
    go->AddComponent<GiveDamageToPlayer>();
    if (tune) tune(*go);
    go->SetActive(true);
    return go;
  }

  static GameObject* SnailAt(Vector2 feet, const Tune& tune = {}) {
    GameObject* go = EnemyBody("snail", feet, true);
    auto* walk = go->AddComponent<SimpleWalk>();
    walk->GoesRightInitially = false;
    walk->Speed = 1;
    auto* snail = go->AddComponent<Snail>();
    snail->PlayerMask = LayerMask::GetMask({"Player"});
    snail->normalSpeed = 1;
    snail->dashSpeed = 8;
    snail->InitialHealth = 1;
    if (tune) tune(*go);
    go->SetActive(true);
    return go;
  }

  // The level's camera at x, as the waiting walkers and the bullets read it.
  static CameraController* MakeCamera(float x) {
    GameObject* go = GameObject::Create("Camera");
    go->transform->SetPosition(Vector3(x, 0, -10));
    return go->AddComponent<CameraController>();
  }

  // An animation controller with these bool parameters (and nothing else).
  AnimatorController* Controller(std::initializer_list<const char*> bools) {
    AnimatorController& c = _controllers.emplace_back();
    for (const char* b : bools) c.parameters.push_back({b, AnimatorControllerParameterType::Bool});
    return &c;
  }
  std::deque<AnimatorController> _controllers;

  // Puts the player's feet `gap` above the enemy's top, falling at `fallSpeed` (or rising).
  static void Above(CharacterBehavior* player, GameObject* enemy, float gap, float verticalSpeed) {
    const Bounds top = enemy->GetComponent<BoxCollider2D>()->bounds();
    player->transform->SetPosition(Vector3(top.center.x, top.max().y + gap + 0.5f, 0));
    player->Controller()->SetForce(Vector2(0, verticalSpeed));
  }

  static Color Tint(GameObject* go) { return go->GetComponent<SpriteRenderer>()->color; }
};

}  // namespace bb::test
