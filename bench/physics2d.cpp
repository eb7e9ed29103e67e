// Physics costs that grow with a level: rays among many static tiles, the trigger pass of many
// moving bodies, re-reading moved bodies before a query, and the per-step sync of a level in which
// a few things move (it follows the transforms' change log, so it grows with the movers only).
#include <benchmark/benchmark.h>

#include "bench/min_max.h"

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/physics_world.h"
#include "engine/physics2d/rigidbody2d.h"

namespace bb {
namespace {

constexpr int kTileLayer = 8;
constexpr int kBodyLayer = 9;
constexpr int kRows = 20;

class LevelRoot : public Behaviour {};

// `count` unit tiles in rows of a level `count / kRows` tiles wide, under one root that carries a
// behaviour, as the level loader builds them; every third cell of a row is left empty.
float BuildTiles(int count) {
  GameObject* root = GameObject::Create("Level");
  root->AddComponent<LevelRoot>();
  int width = std::max(1, count * 3 / (2 * kRows));
  int made = 0;
  for (int row = 0; row < kRows && made < count; ++row)
    for (int col = 0; col < width && made < count; ++col) {
      if ((col + row) % 3 == 2) continue;
      GameObject* tile = GameObject::Create("Tile", root->transform);
      tile->layer = kTileLayer;
      tile->transform->SetPosition({float(col), float(row * 3), 0});
      tile->AddComponent<BoxCollider2D>();
      ++made;
    }
  return float(width);
}

void Clear() {
  Runtime::Get().Reset();
  Physics2D::ResetSettings();
}

void Report(benchmark::State& state, const char* name, double itemsPerIteration) {
  // Seconds per item, shown with an SI prefix (n = nanoseconds).
  state.counters[name] = benchmark::Counter(double(state.iterations()) * itemsPerIteration,
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The rays walking bodies cast: 32 bodies spread over the level, each casting a controller's fan
// (8 to the side, 8 down, 8 up, half a unit to a unit long) and moving on a little every step.
void BM_RaycastAmongTiles(benchmark::State& state) {
  Clear();
  const int tiles = int(state.range(0));
  float width = BuildTiles(tiles);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0, width);
  std::uniform_int_distribution<int> row(0, kRows - 1);
  std::vector<Vector2> walkers;
  for (int i = 0; i < 32; ++i) walkers.push_back({x(rng), float(row(rng) * 3) + 1.0f});
  Physics2D::Raycast({0, 0}, {0, -1}, 1, 1u << kTileLayer);  // places the tiles
  size_t hits = 0;
  const uint32_t mask = 1u << kTileLayer;
  for (auto _ : state) {
    for (Vector2& w : walkers) {
      for (int i = 0; i < 8; ++i) {
        float f = float(i) / 7.f;
        hits += Physics2D::Raycast({w.x, w.y - 0.45f + 0.9f * f}, {1, 0}, 0.6f, mask).collider != nullptr;
        hits += Physics2D::Raycast({w.x - 0.5f + f, w.y + 0.05f}, {0, -1}, 0.65f, mask).collider != nullptr;
        hits += Physics2D::Raycast({w.x - 0.5f + f, w.y}, {0, 1}, 0.55f, mask).collider != nullptr;
      }
      w.x += 0.1f;
      if (w.x > width) w.x -= width;
    }
  }
  benchmark::DoNotOptimize(hits);
  Report(state, "per_ray", 32 * 24);
  Clear();
}
BENCHMARK(BM_RaycastAmongTiles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Apply(WithMinMax);

// For comparison: rays scattered at random over the whole level, so nearly every one starts from
// cold caches. This shows memory more than the search: the tiles stand still, so rays find them in
// a grid, a few packed cells a ray, where a tree would be walked from its root down.
void BM_RaycastAmongTilesScattered(benchmark::State& state) {
  Clear();
  const int tiles = int(state.range(0));
  float width = BuildTiles(tiles);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0, width), y(0, kRows * 3.f);
  struct Ray {
    Vector2 origin, direction;
    float length;
  };
  std::vector<Ray> rays;
  for (int i = 0; i < 4096; ++i) {
    Vector2 d = i % 3 == 0 ? Vector2{1, 0} : (i % 3 == 1 ? Vector2{-1, 0} : Vector2{0, -1});
    rays.push_back({{x(rng), y(rng)}, d, 0.6f + 0.4f * float(i % 5)});
  }
  Physics2D::Raycast({0, 0}, {0, -1}, 1, 1u << kTileLayer);
  size_t i = 0;
  for (auto _ : state) {
    const Ray& r = rays[i++ & 4095];
    benchmark::DoNotOptimize(Physics2D::Raycast(r.origin, r.direction, r.length, 1u << kTileLayer));
  }
  Report(state, "per_ray", 1);
  Clear();
}
BENCHMARK(BM_RaycastAmongTilesScattered)->Arg(1000)->Arg(10000)->Arg(100000)->Apply(WithMinMax);

// Kinematic bodies with trigger boxes walking along the tile rows; every step each is moved by
// code, then one fixed step runs (sync, trigger pairs, events).
void BM_TriggerPassMovingBodies(benchmark::State& state) {
  Clear();
  const int bodies = int(state.range(0));
  const int tiles = int(state.range(1));
  float width = BuildTiles(tiles);
  std::vector<Transform*> movers;
  for (int i = 0; i < bodies; ++i) {
    GameObject* go = GameObject::Create("Walker");
    go->layer = kBodyLayer;
    // Standing on a row, spread along the first part of the level.
    go->transform->SetPosition({float(i % 100) * std::min(width, 200.f) / 100.f, float((i / 100) % kRows * 3) + 0.99f, 0});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    go->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    movers.push_back(go->transform);
  }
  Runtime::Get().RunFixedStep();
  float dx = 0.05f;
  int n = 0;
  for (auto _ : state) {
    if (++n % 40 == 0) dx = -dx;  // back and forth over two units
    for (Transform* t : movers) t->Translate({dx, 0, 0});
    Runtime::Get().RunFixedStep();
  }
  Report(state, "per_step", 1);
  Report(state, "per_body", bodies);
  Clear();
}
BENCHMARK(BM_TriggerPassMovingBodies)
    ->Args({500, 20000})
    ->Args({500, 100000})
    ->Args({250, 20000})
    ->Args({1000, 20000})
    ->Unit(benchmark::kMicrosecond)->Apply(WithMinMax);

// Kinematic bodies moved by code, re-read by the next query (one short ray in empty space). With
// `moved` 0 nothing moved: the cost every query pays to make sure of that (30 is a busy level).
void BM_ResyncKinematicBodies(benchmark::State& state) {
  Clear();
  const int bodies = int(state.range(0));
  const bool moved = state.range(1) != 0;
  BuildTiles(20000);
  std::vector<Transform*> movers;
  for (int i = 0; i < bodies; ++i) {
    GameObject* go = GameObject::Create("Body");
    go->layer = kBodyLayer;
    go->transform->SetPosition({float(i), 100, 0});
    go->AddComponent<BoxCollider2D>();
    go->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    movers.push_back(go->transform);
  }
  Physics2D::Raycast({-50, -50}, {0, -1}, 0.1f, 1u << kBodyLayer);
  float dy = 0.01f;
  for (auto _ : state) {
    if (moved) {
      dy = -dy;
      for (Transform* t : movers) t->Translate({0, dy, 0});
    }
    benchmark::DoNotOptimize(Physics2D::Raycast({-50, -50}, {0, -1}, 0.1f, 1u << kBodyLayer));
  }
  Report(state, "per_body", bodies);
  Clear();
}
BENCHMARK(BM_ResyncKinematicBodies)
    ->ArgNames({"bodies", "moved"})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Args({30, 0})
    ->Unit(benchmark::kMicrosecond)->Apply(WithMinMax);

// One fixed step of a 20,000-tile level in which `movers` platforms (a collider on an object with a
// behaviour) are moved by code before every step. With 0 movers: what a level standing still pays
// each step. `rebuilt` counts the colliders the world re-read per step.
void BM_StepSyncMovers(benchmark::State& state) {
  Clear();
  const int count = int(state.range(0));
  float width = BuildTiles(20000);
  std::vector<Transform*> movers;
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("Platform");
    go->layer = kTileLayer;
    go->transform->SetPosition({width * (float(i) + 0.5f) / float(count), float(i % kRows * 3) + 1.5f, 0});
    go->AddComponent<BoxCollider2D>()->size = {3, 0.5f};
    go->AddComponent<LevelRoot>();
    movers.push_back(go->transform);
  }
  Runtime::Get().RunFixedStep();
  const uint64_t before = physics::PhysicsWorld::Get().rebuildCount();
  float dx = 0.05f;
  int n = 0;
  for (auto _ : state) {
    if (++n % 40 == 0) dx = -dx;
    for (Transform* t : movers) t->Translate({dx, 0, 0});
    Runtime::Get().RunFixedStep();
  }
  state.counters["rebuilt"] =
      double(physics::PhysicsWorld::Get().rebuildCount() - before) / double(std::max<int64_t>(1, state.iterations()));
  state.counters["movers"] = count;
  Clear();
}
BENCHMARK(BM_StepSyncMovers)->ArgName("movers")->Arg(0)->Arg(10)->Arg(500)->Unit(benchmark::kMicrosecond)->Apply(WithMinMax);

// The other way to learn what moved: a change counter on each transform, compared by the world for
// every collider every step. A scan of the 20,000 tiles when nothing moved, for comparison with
// BM_StepSyncMovers/movers:0, which reads the change log instead.
void BM_StampScanInstead(benchmark::State& state) {
  Clear();
  BuildTiles(20000);
  std::vector<std::pair<const Transform*, uint64_t>> seen;
  for (auto& go : Runtime::Get().objects())
    if (go->GetComponent<BoxCollider2D>()) seen.push_back({go->transform, go->transform->changeStamp()});
  for (auto _ : state) {
    size_t changed = 0;
    for (auto& [t, stamp] : seen) changed += t->changeStamp() != stamp;
    benchmark::DoNotOptimize(changed);
  }
  state.counters["colliders"] = double(seen.size());
  Clear();
}
BENCHMARK(BM_StampScanInstead)->Unit(benchmark::kMicrosecond)->Apply(WithMinMax);

}  // namespace
}  // namespace bb
