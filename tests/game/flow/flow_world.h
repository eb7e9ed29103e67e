#pragma once
// Small levels for the level-flow tests, built in code: a floor, the camera with its view box
// (20 x 25 units around (9.5, 4.125)), the interface with plain panels and texts, the game
// manager, the player (with bounds and a body that takes trigger events), the level manager, and
// whatever markers a test places. Frames run as the game's loop runs them.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/time.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/flow/camera_controller.h"
#include "game/flow/level_manager.h"
#include "game/flow/level_markers.h"
#include "game/flow/player_bounds.h"
#include "game/flow/ui_manager.h"
#include "game/level/level_load.h"
#include "game/player/hidden_object.h"
#include "tests/game/player/player_world.h"

namespace bb::test {

struct FlowOptions {
  Vector2 start{3, 0};  // the start marker, at the feet's height
  PlayerBounds::BoundsBehavior left = PlayerBounds::BoundsBehavior::Constrain;
  PlayerBounds::BoundsBehavior below = PlayerBounds::BoundsBehavior::Kill;
  PlayerBounds::BoundsBehavior right = PlayerBounds::BoundsBehavior::Nothing;
  bool animator = true;  // the game's player animation controller (form layers, "Die")
};

class FlowWorld : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    PlayerPrefs::DeleteAll();
    Time::timeScale = 1;
    GameManager::isGameOver = false;
  }
  void TearDown() override {
    PlayerWorld::TearDown();
    PlayerPrefs::DeleteAll();
    Time::timeScale = 1;
  }

  // Builds the level and runs its first frame (every start step).
  void Build(const FlowOptions& o = {}) {
    Floor(-20, 400);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetActive(false);
    cam->tag = "MainCamera";
    cam->transform->SetPosition(Vector3(9.5f, 4.125f, -10));
    cam->AddComponent<Camera>();
    cam->AddComponent<BoxCollider2D>()->isTrigger = true;
    camera = cam->AddComponent<CameraController>();
    cam->SetActive(true);

    GameObject::Create("LevelLoad")->AddComponent<LevelLoad>();
    BuildInterface();
    GameObject::Create("GameManager")->AddComponent<GameManager>();

    player = MakePlayer(o.start, {[&o](CharacterBehavior& p) {
                                   p.gameObject->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
                                   if (o.animator)
                                     p.gameObject->AddComponent<Animator>()->SetController(
                                         Resources::Load<AnimatorController>("Animations/Player"));
                                   p.gameObject->AddComponent<SpriteRenderer>()->sortingOrder = 10;
                                   auto* bounds = p.gameObject->AddComponent<PlayerBounds>();
                                   bounds->Left = o.left;
                                   bounds->Below = o.below;
                                   bounds->Right = o.right;
                                 }});
    manager = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    Marker<StartPlayer>("Start", {o.start.x, o.start.y + 0.5f}, {1, 1});
    Frame();
  }

  void BuildInterface() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->SetActive(false);
    ui = canvas->AddComponent<UIManager>();
    auto panel = [&](const char* name) {
      GameObject* p = GameObject::Create(name, canvas->transform);
      p->SetActive(false);
      return p;
    };
    ui->maskPanel = panel("MaskPanel");
    ui->pausePanel = panel("PausePanel");
    ui->retrievePanel = panel("RetrievePanel");
    ui->rewardePanel = panel("RewardPanel");
    ui->gameOverPanel = panel("GameOverPanel");
    ui->levelClearPanel = panel("LevelClearPanel");
    ui->loadingPanel = panel("LoadingPanel");
    ui->readyPanel = panel("ReadyPanel");
    ui->readyPanel->SetActive(true);
    auto text = [&](const char* name) { return GameObject::Create(name, canvas->transform)->AddComponent<Text>(); };
    ui->timerText = text("Timer");
    ui->coinValueText = text("Coins");
    ui->lifeText = text("Hearts");
    ui->coinResultValue = text("CoinTotal");
    ui->fireButton = GameObject::Create("Fire", canvas->transform)->AddComponent<Image>();
    ui->starImg = GameObject::Create("Stars", canvas->transform)->AddComponent<Image>();
    for (int i = 0; i < 3; ++i) {
      stars.push_back(std::make_unique<Sprite>());
      ui->starSpr.push_back(stars.back().get());
    }
    ui->timeMax = 300;
    ui->coinToRetrieve = 100;
    ui->normalColor = Color{1, 1, 1, 0.8f};
    ui->highColor = Color{1, 0.6f, 0.2f, 1};
    ui->redColor = Color{1, 0.2f, 0.2f, 1};
    canvas->SetActive(true);
  }

  // A trigger volume carrying `T`, centred at `at`.
  template <class T>
  T* Marker(const std::string& name, Vector2 at, Vector2 size, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);
    go->layer = Layer("Triggers");
    go->transform->SetPosition(Vector3(at.x, at.y, 0));
    auto* box = go->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = size;
    T* t = go->AddComponent<T>();
    go->SetActive(true);
    return t;
  }
  // A spike trap: its volume under a parent named "trap", as the hazard templates build it.
  BoxCollider2D* Trap(Vector2 at) {
    GameObject* trap = GameObject::Create("trap");
    GameObject* spikes = GameObject::Create("Spikes", trap->transform);
    spikes->layer = Layer("Hazards");
    spikes->transform->SetPosition(Vector3(at.x, at.y, 0));
    auto* box = spikes->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    return box;
  }
  HiddenObject* Passage(Vector2 at, HiddenObject::TYPE type) {
    HiddenObject* h = Marker<HiddenObject>("Passage", at, {1, 1});
    h->currentType = type;
    return h;
  }

  // Puts the player somewhere at once, as a teleport would.
  void Place(Vector2 feet) { player->transform->SetPosition(Vector3(feet.x, feet.y + 0.5f, 0)); }
  void Seconds(float s) { Frame(static_cast<int>(s * 60 + 0.5f)); }
  bool Dead() const { return player->BehaviorState().IsDead; }
  float CameraX() const { return camera->transform->position().x; }

  CameraController* camera = nullptr;
  UIManager* ui = nullptr;
  LevelManager* manager = nullptr;
  CharacterBehavior* player = nullptr;
  std::vector<std::unique_ptr<Sprite>> stars;
};

}  // namespace bb::test
