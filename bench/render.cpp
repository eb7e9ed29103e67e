// One drawn frame of a tile level, offscreen at 1280 x 720 with the software renderer: the world
// at 320 x 180 into the view target, scaled once into the output. The cost should follow what is
// in view (the same few hundred tiles) and not the level's size.
#include <benchmark/benchmark.h>

#include "bench/min_max.h"

#include <memory>
#include <random>
#include <vector>

#include "engine/backends/video_output.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_grid.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace bb {
namespace {

constexpr int kRows = 20;

struct Level {
  std::unique_ptr<VideoOutput> output;
  Camera* camera = nullptr;

  // `tiles` one-unit tiles in rows of kRows from x = 0, a camera over the first screens, a HUD.
  explicit Level(int tiles) {
    Application::SetDataPath(BB_FIXTURES_DIR "/render/content");
    Resources::UnloadAll();
    Runtime::Get().Reset();
    std::string error;
    output = CreateOffscreenOutput(1280, 720, &error);
    RenderSystem::Get().SetOutput(output.get());
    Sprite* brick = Resources::Load<Sprite>("Sprites/Test/brick");
    for (int i = 0; i < tiles; ++i) {
      GameObject* go = GameObject::Create("Tile");
      go->transform->SetPosition({float(i / kRows) + 0.5f, float(i % kRows) - 8.5f, 0});
      go->AddComponent<SpriteRenderer>()->sprite = brick;
    }
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform->SetPosition({25, 0, -10});
    camera = cam->AddComponent<Camera>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("Timer", canvas->transform);
    auto* rt = label->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->sizeDelta = {80, 12};
    label->AddComponent<Text>()->text = "x3   TIME 300";
    // Settle: the first frames measure every renderer once.
    for (int i = 0; i < 200; ++i) RenderSystem::Get().Draw();
  }
  ~Level() {
    RenderSystem::Get().SetOutput(nullptr);
    Runtime::Get().Reset();
    Resources::UnloadAll();
  }
  void Frame() {
    RenderSystem::Get().Draw();
    output->Present();  // runs the batched drawing
  }
};

void Report(benchmark::State& state) {
  state.counters["sprites"] = RenderSystem::Get().stats().spritesDrawn;
  state.counters["considered"] = RenderSystem::Get().stats().spritesConsidered;
  state.counters["tiles"] = static_cast<double>(state.range(0));
}

void BM_RenderFrame(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  for (auto _ : state) level.Frame();
  Report(state);
}
BENCHMARK(BM_RenderFrame)->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond)->Apply(WithMinMax);

// The camera scrolling along the level, as in play.
void BM_RenderScrollingFrame(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  float x = 10;
  for (auto _ : state) {
    x = x > 40 ? 10 : x + 0.05f;
    level.camera->transform->SetPosition({x, 0, -10});
    level.Frame();
  }
  Report(state);
}
BENCHMARK(BM_RenderScrollingFrame)->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond)->Apply(WithMinMax);

// Only the culling and sorting: what the level's size could make grow.
void BM_CullOnly(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  RenderSystem::Get().SetOutput(nullptr);
  std::unique_ptr<VideoOutput> tiny;
  std::string error;
  tiny = CreateOffscreenOutput(320, 180, &error);
  RenderSystem::Get().SetOutput(tiny.get());
  for (auto _ : state) {
    RenderSystem::Get().Draw();
    tiny->Present();
  }
  Report(state);
  RenderSystem::Get().SetOutput(nullptr);
}
BENCHMARK(BM_CullOnly)->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Apply(WithMinMax);

// The culling alone, without drawing: a grid of its own over a 20,000-tile level in which `movers`
// renderers spread over the whole level walk every frame (and one in 16 jumps somewhere else), then
// one query under the view. The cost follows the movers, not the tiles (`measured` per frame).
void BM_CullMovers(benchmark::State& state) {
  Application::SetDataPath(BB_FIXTURES_DIR "/render/content");
  Resources::UnloadAll();
  Runtime::Get().Reset();
  Sprite* brick = Resources::Load<Sprite>("Sprites/Test/brick");
  SpriteGrid grid;
  constexpr int kTiles = 20000;
  const float width = float(kTiles / kRows);
  auto make = [&](Vector3 at) {
    GameObject* go = GameObject::Create("Tile");
    go->transform->SetPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = brick;
    r->SetEnabled(false);  // out of the render system's grid: a transform belongs to one grid
    grid.Add(r);
    return go->transform;
  };
  for (int i = 0; i < kTiles; ++i) make({float(i / kRows) + 0.5f, float(i % kRows) - 8.5f, 0});
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> x(0, width), y(-8, 10);
  std::vector<Transform*> movers;
  for (int i = 0; i < int(state.range(0)); ++i) movers.push_back(make({x(rng), y(rng), 0}));
  const Bounds view{{25, 0, 0}, {10, 5.625f, 0}};
  std::vector<SpriteRenderer*> out;
  int considered = 0;
  grid.Query(view, out, considered);
  const uint64_t before = grid.measureCount();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < movers.size(); ++i) {
      if ((i + size_t(frame)) % 16 == 0) movers[i]->SetPosition({x(rng), y(rng), 0});
      else movers[i]->Translate({0.05f, 0, 0});
    }
    out.clear();
    grid.Query(view, out, considered);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["measured"] = double(grid.measureCount() - before) / double(std::max<int64_t>(1, state.iterations()));
  state.counters["considered"] = considered;
  state.counters["movers"] = double(state.range(0));
  Runtime::Get().Reset();
  Resources::UnloadAll();
}
BENCHMARK(BM_CullMovers)->ArgName("movers")->Arg(0)->Arg(10)->Arg(500)->Unit(benchmark::kMicrosecond)->Apply(WithMinMax);

}  // namespace
}  // namespace bb
