// Walking bodies on a level of tiles: what one body costs per fixed step, and how that compares
// with the ray casts the step makes for it.
//
//   BM_ControllerStep/N  the whole fixed step (behaviours, then the physics world) per body, all
//                        N bodies crowded onto one level 4000 tiles long (20,000 tiles)
//   BM_ControllerStepEvenDensity/N  the same at one body every 4 tiles: the level grows with the
//                        bodies (5 tiles a column as above), so ns_per_body should stay flat
//   BM_ControllerCost/N  the walkers' and controllers' share only, per body (ns_per_body), the same
//                        24 rays cast bare at the same places (rays_ns_per_body), and their ratio
//                        (over_rays: 1.5 means the controller adds 50% to its rays)
#include <benchmark/benchmark.h>

#include "bench/min_max.h"

#include <chrono>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "game/physics/tamber_controller.h"

namespace bb {
namespace {

constexpr int kCrowdedWidth = 4000;  // tiles along the crowded level
constexpr int kTilesAColumn = 5;
constexpr int kTilesABody = 4;       // along the level, at even density

// Walks one way until a wall turns it, and jumps now and then (each body on its own beat).
class BenchWalker : public Behaviour {
 public:
  TamberController* controller = nullptr;
  float direction = 1;
  int beat = 0;
  int tick = 0;
  void FixedUpdate() override {
    const TamberControllerState& s = controller->State();
    if (s.IsCollidingRight) direction = -1;
    else if (s.IsCollidingLeft) direction = 1;
    controller->SetHorizontalForce(3 * direction);
    if (s.IsGrounded() && ++tick % 60 == beat) controller->SetVerticalForce(8);
  }
};

void Tile(float x, float y, const char* layer) {
  GameObject* go = GameObject::Create("tile");
  go->layer = LayerMask::NameToLayer(layer);
  go->transform->SetPosition(Vector3(x, y, 0));
  go->AddComponent<BoxCollider2D>();
}

// Three rows of ground, walls two tiles high every 20 tiles, solid platforms and one-way planks
// above, and a far ceiling band to make up the count.
void BuildLevel(int width) {
  const int kTiles = kTilesAColumn * width;
  int n = 0;
  for (int row = 0; row < 3; ++row)
    for (int x = 0; x < width; ++x, ++n) Tile(static_cast<float>(x), -0.5f - static_cast<float>(row), "Platforms");
  for (int x = 10; x < width; x += 20)
    for (int y = 0; y < 2; ++y, ++n) Tile(static_cast<float>(x), 0.5f + static_cast<float>(y), "Platforms");
  for (int x = 0; x < width; ++x)
    if (x % 10 < 6) {
      Tile(static_cast<float>(x), 4.5f, "Platforms");
      ++n;
    }
  for (int x = 0; x < width; ++x)
    if (x % 16 < 4) {
      Tile(static_cast<float>(x), 2.5f, "OneWayPlatforms");
      ++n;
    }
  for (int i = 0; n < kTiles; ++i, ++n) Tile(static_cast<float>(i % width), 12.5f + static_cast<float>(i / width), "Platforms");
}

struct World {
  std::vector<TamberController*> controllers;
  std::vector<BenchWalker*> walkers;

  World(int bodies, int width) {
    Runtime::Get().Reset();
    Physics2D::ResetSettings();
    const char* names[] = {"Platforms", "OneWayPlatforms", "MovingPlatforms", "MovingOneWayPlatforms", "Enemies"};
    const int numbers[] = {8, 10, 11, 14, 12};
    for (int i = 0; i < 5; ++i) Layers::SetName(numbers[i], names[i]);
    BuildLevel(width);
    for (int i = 0; i < bodies; ++i) {
      GameObject* go = GameObject::Create("walker");
      go->SetActive(false);
      go->layer = LayerMask::NameToLayer("Enemies");
      const float x = 5 + (width - 10) * (static_cast<float>(i) + 0.5f) / static_cast<float>(bodies);
      go->transform->SetPosition(Vector3(x, 0.5f, 0));
      go->AddComponent<BoxCollider2D>();
      auto* walker = go->AddComponent<BenchWalker>();
      auto* c = go->AddComponent<TamberController>();
      c->PlatformMask = LayerMask::GetMask({"Platforms"});
      c->OneWayPlatformMask = LayerMask::GetMask({"OneWayPlatforms"});
      c->MovingPlatformMask = LayerMask::GetMask({"MovingPlatforms"});
      c->MovingOneWayPlatformMask = LayerMask::GetMask({"MovingOneWayPlatforms"});
      walker->controller = c;
      walker->direction = i % 2 ? 1.f : -1.f;
      walker->beat = i % 60;
      go->SetActive(true);
      controllers.push_back(c);
      walkers.push_back(walker);
    }
    for (int i = 0; i < 20; ++i) Runtime::Get().RunFixedStep();  // under way
  }
  ~World() { Runtime::Get().Reset(); }

  // The controllers' share of a step, run by hand: the behaviours are switched off so that the
  // runtime's own step then runs the physics world only.
  void HandOver() {
    for (size_t i = 0; i < controllers.size(); ++i) {
      walkers[i]->SetEnabled(false);
      controllers[i]->SetEnabled(false);
    }
  }
  void ControllerPass() {
    Time::inFixedTimeStep = true;
    Time::deltaTime = Time::fixedDeltaTime;
    for (size_t i = 0; i < controllers.size(); ++i) {
      walkers[i]->FixedUpdate();
      controllers[i]->FixedUpdate();
    }
    Time::inFixedTimeStep = false;
  }
  // The same fans, cast bare: sideways in the walking direction, below and above.
  float RayPass() {
    float sum = 0;
    for (TamberController* c : controllers) {
      const Vector3 at = c->transform->position();  // 1 x 1 bodies, centred on their position
      const Vector3 lo = at - Vector3(0.5f, 0.5f, 0), hi = at + Vector3(0.5f, 0.5f, 0);
      const float dir = c->Speed().x < 0 ? -1.f : 1.f;
      const float cx = (lo.x + hi.x) / 2, cy = (lo.y + hi.y) / 2;
      const LayerMask mask = c->PlatformMask;
      for (int i = 0; i < 8; ++i) {
        const float t = static_cast<float>(i) / 7;
        sum += Physics2D::Raycast({cx, lo.y + 0.05f + (hi.y - lo.y - 0.1f) * t}, {dir, 0}, 0.66f, mask).distance;
        sum += Physics2D::Raycast({lo.x + (hi.x - lo.x) * t, cy + 0.05f}, {0, -1}, 0.56f, mask).distance;
        sum += Physics2D::Raycast({lo.x + (hi.x - lo.x) * t, cy}, {0, 1}, 0.55f, mask).distance;
      }
    }
    return sum;
  }
};

using Clock = std::chrono::steady_clock;

void ControllerStep(benchmark::State& state, int width) {
  const int bodies = static_cast<int>(state.range(0));
  World world(bodies, width);
  double stepNs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    Runtime::Get().RunFixedStep();
    stepNs += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
  }
  state.counters["ns_per_body"] = stepNs / (static_cast<double>(bodies) * static_cast<double>(state.iterations()));
}

void BM_ControllerStep(benchmark::State& state) { ControllerStep(state, kCrowdedWidth); }
void BM_ControllerStepEvenDensity(benchmark::State& state) {
  ControllerStep(state, kTilesABody * static_cast<int>(state.range(0)));
}

void BM_ControllerCost(benchmark::State& state) {
  const int bodies = static_cast<int>(state.range(0));
  World world(bodies, kCrowdedWidth);
  world.HandOver();
  double controllerNs = 0, raysNs = 0;
  float sink = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    world.ControllerPass();
    auto t1 = Clock::now();
    sink += world.RayPass();
    auto t2 = Clock::now();
    Runtime::Get().RunFixedStep();  // the physics world's share, not counted
    controllerNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    raysNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  benchmark::DoNotOptimize(sink);
  const double n = static_cast<double>(bodies) * static_cast<double>(state.iterations());
  state.counters["ns_per_body"] = controllerNs / n;
  state.counters["rays_ns_per_body"] = raysNs / n;
  state.counters["over_rays"] = controllerNs / raysNs;
}

BENCHMARK(BM_ControllerStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Apply(WithMinMax);
BENCHMARK(BM_ControllerStepEvenDensity)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Apply(WithMinMax);
BENCHMARK(BM_ControllerCost)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Apply(WithMinMax);

}  // namespace
}  // namespace bb
