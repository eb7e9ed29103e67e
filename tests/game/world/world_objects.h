#pragma once
// Small worlds for the block and pickup tests: the player's small world (a floor with its top at
// y = 0) with the shipped catalogue templates placed into it, the shipped audio manager over a
// sound card that remembers what was played, and stand-ins for the player and for enemies that
// count the calls made on them.
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_manager.h"
#include "game/enemies/give_damage_to_player.h"
#include "game/flow/audio_manager.h"
#include "game/world/block.h"
#include "tests/game/player/player_world.h"

namespace bb::test {

// Counts the form operations the pickups call; what they do to the player is not tested here.
class SpyCharacter : public CharacterBehavior {
 public:
  int mushrooms = 0, flowers = 0, shields = 0;
  void GetMushRoom() override { ++mushrooms; }
  void GetFlower() override { ++flowers; }
  void GetShield() override { ++shields; }
};

// An enemy that only remembers being knocked out.
class SpyEnemy : public GiveDamageToPlayer {
 public:
  int deaths = 0;
  void Die() override { ++deaths; }
};

// Remembers every one-shot by its clip's resource path.
struct SoundLog : AudioDevice {
  std::vector<std::string> shots;
  void Play(AudioSource&) override {}
  void PlayOneShot(AudioSource&, AudioClip& c, float) override { shots.push_back(c.path); }
  void Stop(AudioSource&) override {}
  void SettingsChanged(AudioSource&) override {}
};

class WorldObjects : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    AudioDevice::current = &sounds;
    GameManager::_gotCoin = 0;
    Floor();
    Instantiate(Resources::LoadTemplate("Common/AudioManager"));
  }
  void TearDown() override {
    PlayerWorld::TearDown();
    AudioDevice::current = nullptr;
    GameManager::_gotCoin = 0;
  }

  // A copy of catalogue entry `k` of World 1 centred at `at`; `tune` runs before its first frame.
  static GameObject* Place(int k, Vector2 at, const std::function<void(GameObject&)>& tune = {}) {
    GameObject* go = Instantiate(Resources::LoadTemplate("World1/Map1_" + std::to_string(k)), Vector3(at.x, at.y, 0),
                                 Vector3::zero());
    if (tune) tune(*go);
    return go;
  }
  static bb::Block* PlaceBlock(int k, Vector2 at, const std::function<void(bb::Block&)>& tune = {}) {
    bb::Block* b = Place(k, at)->GetComponent<bb::Block>();
    if (tune) tune(*b);
    return b;
  }

  // The player's body as the game's template has it (0.7 x 0.9, feet 0.5 under its position),
  // carrying the counting stand-in instead of the real character.
  static SpyCharacter* Spy(Vector2 feet) {
    GameObject* go = GameObject::Create("Player");
    go->SetActive(false);
    go->tag = "Player";
    go->layer = Layer("Player");
    go->transform->SetPosition(Vector3(feet.x, feet.y + 0.5f, 0));
    auto* box = go->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = Vector2(0.7f, 0.9f);
    box->offset = Vector2(0, -0.05f);
    auto* c = go->AddComponent<TamberController>();
    c->PlatformMask = LayerMask::GetMask({"Platforms"});
    c->OneWayPlatformMask = LayerMask::GetMask({"OneWayPlatforms"});
    c->MovingPlatformMask = LayerMask::GetMask({"MovingPlatforms"});
    c->MovingOneWayPlatformMask = LayerMask::GetMask({"MovingOneWayPlatforms"});
    c->DefaultParameters.DrawRaycastsGizmos = false;
    auto* spy = go->AddComponent<SpyCharacter>();
    go->SetActive(true);
    return spy;
  }
  // An enemy body standing with its feet at `feet`.
  static SpyEnemy* Enemy(Vector2 feet) {
    TamberController* body = ControllerWorld::Body("enemy", feet, {}, {0.8f, 0.9f});
    return body->gameObject->AddComponent<SpyEnemy>();
  }

  // Jumps straight up at `speed` and runs until the rise has ended (a ceiling, or the top).
  static void JumpUp(CharacterBehavior* p, float speed = 10) {
    Body(p)->SetVerticalForce(speed);
    Frame();
    FrameUntil([p] { return Speed(p).y <= 0; }, 120);
  }
  // Jumps from the floor into whatever is above and lands again.
  static void BumpAndLand(CharacterBehavior* p) {
    JumpUp(p);
    FrameUntil([p] { return Grounded(p); }, 240);
    Frame(2);
  }

  static float Y(const Component* c) { return c->transform->position().y; }
  // Whether the object is still there (not destroyed); a destroyed object's memory is gone.
  static bool Alive(const Weak<GameObject>& go) { return go && go->alive(); }
  static int Count(const std::string& name) {
    int n = 0;
    for (auto& o : Runtime::Get().objects())
      if (o && o->alive() && o->name == name) ++n;
    return n;
  }
  static GameObject* Find(const std::string& name) {
    for (auto& o : Runtime::Get().objects())
      if (o && o->alive() && o->name == name) return o.get();
    return nullptr;
  }
  static bool Off(bb::Block* b) { return b->_animator && b->_animator->GetBool("Off"); }
  static std::string SpriteName(const GameObject* go) {
    auto* r = go->GetComponent<SpriteRenderer>();
    return r && r->sprite ? r->sprite->path : "";
  }

  SoundLog sounds;
};

}  // namespace bb::test
