// Building a level: reading the file and placing every copy, with the shipped World 1 catalogue
// (sprites and colliders, so the physics world takes each collider in as it wakes up). Reported
// per placed copy; the goal is a flat line from 1k to 80k cells (the most of this mix a level may
// hold: the loader refuses one of more than 100,000 objects) and a 10k-cell level well under
// 20 ms on one core.
#include <benchmark/benchmark.h>

#include "bench/min_max.h"

#include <chrono>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "game/level/level_file_reader.h"
#include "game/level/level_loader.h"

namespace bb {
namespace {

// A level of `cells` filled cells: ten rows of ground, blocks, pipes and coins.
std::string LevelText(int cells) {
  const int height = 10, width = cells / height;
  const int row[height] = {40, 40, 19, 22, 27, 29, 31, 1, 5, 5};  // a column from the top down
  std::string t = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map width=\"" + std::to_string(width) +
                  "\" height=\"" + std::to_string(height) + "\">\n <layer name=\"Tile Layer 1\">\n  <data encoding=\"csv\">\n";
  for (int r = 0; r < height; ++r) {
    for (int x = 0; x < width; ++x) {
      int gid = row[r] + (r >= 7 ? x % 3 : 0);
      t += std::to_string(gid);
      if (x + 1 < width || r + 1 < height) t += ',';
    }
    t += '\n';
  }
  t += "</data>\n </layer>\n</map>\n";
  return t;
}

struct Setup {
  Setup() {
    Application::SetDataPath(BB_CONTENT_DIR);
    ProjectSettings::Load(Resources::ContentPath("ProjectSettings.json"));
    Log::SetQuiet(true);
    PlayerPrefs::SetInt("CurrentLevel", 1);
  }
};

LevelLoader* FreshLoader() {
  GameObject* go = GameObject::Create("LevelLoader");
  go->SetActive(false);
  LevelLoader* loader = go->AddComponent<LevelLoader>();
  go->SetActive(true);  // builds the World 1 catalogue (templates are cached after the first time)
  return loader;
}

void BM_BuildLevel(benchmark::State& state) {
  static Setup setup;
  const std::string text = LevelText(static_cast<int>(state.range(0)));
  size_t copies = 0;
  double ns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Runtime::Get().Reset();
    LevelLoader* loader = FreshLoader();
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    loader->BuildFromText("Bench.tmx", text);
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    copies = loader->placed().size();
    benchmark::DoNotOptimize(copies);
  }
  if (copies == 0) state.SkipWithError("the loader placed nothing (a level past its limits?)");
  Runtime::Get().Reset();
  state.counters["copies"] = static_cast<double>(copies);
  state.counters["ns_per_copy"] = ns / static_cast<double>(state.iterations()) / static_cast<double>(copies);
}
BENCHMARK(BM_BuildLevel)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(WithMinMax);

// Leaving a built level (retry, next level): every copy goes with the scene.
void BM_UnloadLevel(benchmark::State& state) {
  static Setup setup;
  const std::string text = LevelText(static_cast<int>(state.range(0)));
  size_t copies = 0;
  double ns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LevelLoader* loader = FreshLoader();
    loader->BuildFromText("Bench.tmx", text);
    copies = loader->placed().size();
    if (copies == 0) {
      state.SkipWithError("the loader placed nothing (a level past its limits?)");
      break;
    }
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    Runtime::Get().Reset();
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["ns_per_copy"] = ns / static_cast<double>(state.iterations()) / static_cast<double>(copies);
}
BENCHMARK(BM_UnloadLevel)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(WithMinMax);

// The reading alone, placing nothing: what the file format costs.
class NullHandler : public LevelFileHandler {
 public:
  size_t cells = 0;
  void MapSize(std::optional<int>, std::optional<int>) override {}
  void Place(int, int, int gid, std::optional<std::string_view>, int) override { cells += gid != 0; }
  void Problem(int, const std::string&) override {}
};

void BM_ReadLevelFile(benchmark::State& state) {
  const std::string text = LevelText(static_cast<int>(state.range(0)));
  size_t cells = 0;
  double ns = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    NullHandler h;
    ReadLevelFile(text, h);
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    cells = h.cells;
    benchmark::DoNotOptimize(cells);
  }
  state.counters["ns_per_cell"] = ns / static_cast<double>(state.iterations()) / static_cast<double>(cells);
}
BENCHMARK(BM_ReadLevelFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Apply(WithMinMax);

}  // namespace
}  // namespace bb
