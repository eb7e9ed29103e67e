// A level with 200 active enemies of the shipped kinds (walkers, snails, flyers, hoppers, throwers
// and their seeds) on a long floor with walls, the shipped player and the camera: what one frame
// costs, per enemy, and how many times faster than real time the level simulates on one core.
//
//   BM_EnemyLevel/0    the level with the player and no enemies: the floor's share
//   BM_EnemyLevel/200  the same with 200 enemies; ns_per_enemy is the frame's cost over the enemy
//                      count, x_real_time the simulated seconds per second of wall time
//   BM_EnemyLevel/1000 the same crowded with 1000 (goal: 30 times real time)
#include <benchmark/benchmark.h>

#include "bench/min_max.h"

#include <string>

#include "engine/animation/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/platform/application.h"
#include "game/enemies/simple_walk.h"
#include "game/flow/camera_controller.h"

namespace bb {
namespace {

constexpr int kWidth = 600;  // tiles of floor
constexpr double kFrame = 1.0 / 60.0;

void Block(float x0, float y0, float x1, float y1) {
  GameObject* go = GameObject::Create("ground");
  go->layer = LayerMask::NameToLayer("Platforms");
  go->transform->SetPosition(Vector3((x0 + x1) / 2, (y0 + y1) / 2, 0));
  go->AddComponent<BoxCollider2D>()->size = Vector2(x1 - x0, y1 - y0);
}

struct Level {
  explicit Level(int enemies) {
    Runtime::Get().Reset();
    Physics2D::ResetSettings();
    Application::SetDataPath(BB_CONTENT_DIR);
    Resources::UnloadAll();
    ProjectSettings::Load(BB_CONTENT_DIR "/ProjectSettings.json");
    Runtime::Get().AddSystem(&AnimationSystem::Get());
    for (int x = 0; x < kWidth; ++x) Block(static_cast<float>(x), -1, static_cast<float>(x + 1), 0);
    for (int x = 0; x <= kWidth; x += 30) Block(static_cast<float>(x), 0, static_cast<float>(x + 1), 2);
    GameObject* camera = GameObject::Create("Camera");
    camera->transform->SetPosition(Vector3(kWidth / 2.f, 4, -10));
    camera->AddComponent<CameraController>();
    Instantiate(Resources::LoadTemplate("Player/Player"), Vector3(3, 0.5f, 0), Vector3());
    // Walkers, snails, flyers, hoppers and throwers in turn, evenly along the floor.
    for (int i = 0; i < enemies; ++i) {
      const int kind = 57 + i % 5;
      const float x = 5 + (kWidth - 10) * (static_cast<float>(i) + 0.5f) / static_cast<float>(enemies);
      const float y = kind == 59 ? 2.5f : 0.5f;
      GameObject* e = Instantiate(Resources::LoadTemplate("World1/Map1_" + std::to_string(kind)), Vector3(x, y, 0),
                                  Vector3());
      // All of them active: no walker waits for the player to come near.
      if (auto* walk = e->GetComponent<SimpleWalk>()) {
        walk->waitingPlayer = false;
        walk->currentSpeed = walk->Speed;
      }
    }
    for (int i = 0; i < 60; ++i) Runtime::Get().Frame(kFrame);  // under way
  }
  ~Level() {
    Runtime::Get().RemoveSystem(&AnimationSystem::Get());
    Runtime::Get().Reset();
    Resources::UnloadAll();
  }
};

void BM_EnemyLevel(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  Level level(enemies);
  for (auto _ : state) Runtime::Get().Frame(kFrame);
  const double frames = static_cast<double>(state.iterations());
  state.counters["x_real_time"] = benchmark::Counter(frames * kFrame, benchmark::Counter::kIsRate);
  if (enemies > 0)
    state.counters["ns_per_enemy"] =
        benchmark::Counter(frames * enemies, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EnemyLevel)->Arg(0)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond)->Apply(WithMinMax);

}  // namespace
}  // namespace bb
