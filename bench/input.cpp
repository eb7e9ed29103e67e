// What reading the player's bindings costs as the file grows: it must grow in step with the file
// (an order-keeping JSON tree made it grow with the square of the keys).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/devices/bindings_file.h"
#include "engine/platform/log.h"

namespace {

// `keys` on-screen buttons, each with a name of its own.
std::string ManyTouchButtons(int keys) {
  std::string text = "{\"touch\": {";
  for (int i = 0; i < keys; ++i)
    text += std::string(i ? ", " : "") + "\"b" + std::to_string(i) + "\": {\"rect\": [0, 0, 1, 1], \"button\": \"Jump\"}";
  return text + "}}";
}

// Notes the reader skips: the cost of the parse itself.
std::string ManyNotes(int keys) {
  std::string text = "{\"keyboard\": {";
  for (int i = 0; i < keys; ++i) text += std::string(i ? ", " : "") + "\"_n" + std::to_string(i) + "\": 0";
  return text + "}}";
}

// Reads the file that `make` writes for the size the benchmark runs at.
void ReadBindings(benchmark::State& state, std::string (*make)(int keys)) {
  const std::string text = make(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bb::Bindings bindings = bb::Bindings::Defaults();
    benchmark::DoNotOptimize(bb::ApplyBindingsText(text, "bench.json", bindings));
  }
  state.SetComplexityN(state.range(0));
}

void BM_BindingsTouchButtons(benchmark::State& state) { ReadBindings(state, ManyTouchButtons); }
BENCHMARK(BM_BindingsTouchButtons)->RangeMultiplier(4)->Range(1000, 16000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_BindingsNotes(benchmark::State& state) { ReadBindings(state, ManyNotes); }
BENCHMARK(BM_BindingsNotes)->RangeMultiplier(4)->Range(1000, 64000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
