#pragma once
// Small worlds for the walking-body tests: static blocks and wedges on the game's layers, and
// bodies (a box collider and a TamberController) with the game's four layer masks. Distances are
// in tiles; bodies are 1 x 1 unless a test says otherwise.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/debug_lines.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "game/physics/tamber_controller.h"
#include "game/player/character_behavior.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {

// Positions are compared to a tenth of a thousandth of a tile: the controller snaps bodies exactly,
// and what is left is float rounding.
constexpr float kTol = 1e-4f;

class ControllerWorld : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Physics2D::ResetSettings();
    DebugLines::enabled = false;
    DebugLines::Clear();
    ASSERT_TRUE(ProjectSettings::Load(BB_CONTENT_DIR "/ProjectSettings.json"));
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    Physics2D::ResetSettings();
    Layers::ResetDefaults();
    Tags::ResetDefaults();
  }

  static int Layer(const std::string& name) { return LayerMask::NameToLayer(name); }

  // An axis-aligned block from `min` to `max`.
  static BoxCollider2D* Block(const std::string& name, Vector2 min, Vector2 max, const std::string& layer = "Platforms",
                              bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->layer = Layer(layer);
    go->transform->SetPosition(Vector3((min.x + max.x) / 2, (min.y + max.y) / 2, 0));
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = max - min;
    box->isTrigger = trigger;
    return box;
  }

  // A slope rising to the right from (x0, y0), `angle` degrees steep, `run` tiles long, with its
  // fill below.
  static PolygonCollider2D* Ramp(const std::string& name, float x0, float y0, float run, float angleDegrees) {
    GameObject* go = GameObject::Create(name);
    go->layer = Layer("Platforms");
    go->transform->SetPosition(Vector3(x0, y0, 0));
    auto* poly = go->AddComponent<PolygonCollider2D>();
    float rise = run * std::tan(angleDegrees * Mathf::Deg2Rad);
    poly->points = {{0, 0}, {run, 0}, {run, rise}};
    return poly;
  }

  // A walking body whose collider's bottom middle is at `feet`. `tune` runs before the body
  // wakes up, as a template's values would.
  static TamberController* Body(const std::string& name, Vector2 feet,
                                const std::function<void(TamberController&)>& tune = {}, Vector2 size = {1, 1},
                                const std::string& layer = "Enemies") {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    go->layer = Layer(layer);
    go->transform->SetPosition(Vector3(feet.x, feet.y + size.y / 2, 0));
    go->AddComponent<BoxCollider2D>()->size = size;
    auto* c = go->AddComponent<TamberController>();
    c->PlatformMask = LayerMask::GetMask({"Platforms"});
    c->OneWayPlatformMask = LayerMask::GetMask({"OneWayPlatforms"});
    c->MovingPlatformMask = LayerMask::GetMask({"MovingPlatforms"});
    c->MovingOneWayPlatformMask = LayerMask::GetMask({"MovingOneWayPlatforms"});
    if (tune) tune(*c);
    go->SetActive(true);
    return c;
  }
  // The player's body: the platforms that wait for the player know it by its CharacterBehavior.
  static TamberController* PlayerBody(Vector2 feet) {
    return Body(
        "player", feet,
        [](TamberController& c) {
          c.gameObject->tag = "Player";
          c.gameObject->AddComponent<CharacterBehavior>();
        },
        {1, 1}, "Player");
  }

  static float Bottom(const TamberController* c) { return c->BottomPosition().y; }
  static float Top(const TamberController* c) { return c->BottomPosition().y + c->ColliderSize().y; }
  static float Right(const TamberController* c) { return c->ColliderPosition().x + c->ColliderSize().x / 2; }
  static float Left(const TamberController* c) { return c->ColliderPosition().x - c->ColliderSize().x / 2; }
  static float X(const TamberController* c) { return c->transform->position().x; }

  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().RunFixedStep();
  }
  // Steps until `done` holds (at most `limit` steps); returns the number of steps run.
  static int StepUntil(const std::function<bool()>& done, int limit = 2000) {
    int n = 0;
    while (n < limit && !done()) {
      Runtime::Get().RunFixedStep();
      ++n;
    }
    return n;
  }
};

}  // namespace bb::test
