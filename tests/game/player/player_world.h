#pragma once
// Small worlds for the player tests: blocks on the game's layers, a player built in code with the
// records' own defaults (1 x 1 body, gravity -15, walk 8, jump height 3.025), and input driven
// through the virtual layer a frame at a time, as the game's loop drives it.
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/debug_lines.h"
#include "engine/physics2d/physics2d.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "game/physics/tamber_controller.h"
#include "game/player/character_behavior.h"
#include "game/player/input_manager.h"
#include "tests/game/physics/controller_world.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {

// What a test changes on the player before it wakes up, as a template's values would.
struct PlayerTuning {
  std::function<void(CharacterBehavior&)> behaviour;
  std::function<void(TamberController&)> controller;
  bool head = true;  // a head collider for the stand-up check
};

// The controller's small world (blocks, ramps, layers) plus input and the game's content.
class PlayerWorld : public ControllerWorld {
 protected:
  void SetUp() override {
    ControllerWorld::SetUp();
    Input::Reset();
    Application::SetDataPath(BB_CONTENT_DIR);
    Resources::UnloadAll();
  }
  void TearDown() override {
    ControllerWorld::TearDown();
    Input::Reset();
    Resources::UnloadAll();
    Application::SetDataPath("");
  }

  // A long floor whose top is at y = 0.
  static BoxCollider2D* Floor(float fromX = -20, float toX = 40) { return Block("floor", {fromX, -1}, {toX, 0}); }

  // The player with its collider's bottom middle at `feet`, tagged and layered as in the game.
  static CharacterBehavior* MakePlayer(Vector2 feet, const PlayerTuning& tuning = {}) {
    GameObject* go = GameObject::Create("Player");
    go->SetActive(false);
    go->tag = "Player";
    go->layer = Layer("Player");
    go->transform->SetPosition(Vector3(feet.x, feet.y + 0.5f, 0));
    auto* box = go->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    auto* c = go->AddComponent<TamberController>();
    c->PlatformMask = LayerMask::GetMask({"Platforms"});
    c->OneWayPlatformMask = LayerMask::GetMask({"OneWayPlatforms"});
    c->MovingPlatformMask = LayerMask::GetMask({"MovingPlatforms"});
    c->MovingOneWayPlatformMask = LayerMask::GetMask({"MovingOneWayPlatforms"});
    c->DefaultParameters.DrawRaycastsGizmos = false;
    if (tuning.controller) tuning.controller(*c);
    auto* player = go->AddComponent<CharacterBehavior>();
    if (tuning.head) {
      GameObject* head = GameObject::Create("Head", go->transform);
      head->layer = Layer("Player");
      head->transform->SetLocalPosition(Vector3(0, 0.4f, 0));
      auto* headBox = head->AddComponent<BoxCollider2D>();
      headBox->size = Vector2(0.5f, 0.2f);
      headBox->SetEnabled(false);
      player->HeadCollider = headBox;
    }
    if (tuning.behaviour) tuning.behaviour(*player);
    go->SetActive(true);
    return player;
  }

  // The game's input mapping, for the tests that go through the virtual buttons.
  static InputManager* MakeInput() { return GameObject::Create("Input")->AddComponent<InputManager>(); }

  // One frame as the game runs it: input latched first, then the frame.
  static void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      Runtime::Get().Frame(kFrame);
    }
  }
  // Frames until `done` holds, at most `limit`; returns whether it held.
  static bool FrameUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  static bool Settle(CharacterBehavior* p) {
    return FrameUntil([p] { return p->Controller()->State().IsGrounded(); }) && (Frame(3), true);
  }

  static void Axis(const std::string& name, float v) { Input::SetAxis(name, v); }
  static void Button(const std::string& name, bool held) { Input::SetButton(name, held); }

  static TamberController* Body(CharacterBehavior* p) { return p->Controller(); }
  static Vector2 Speed(CharacterBehavior* p) { return p->Controller()->Speed(); }
  static float X(CharacterBehavior* p) { return p->transform->position().x; }
  static float Feet(CharacterBehavior* p) { return p->Controller()->BottomPosition().y; }
  static bool Grounded(CharacterBehavior* p) { return p->Controller()->State().IsGrounded(); }
};

}  // namespace bb::test
