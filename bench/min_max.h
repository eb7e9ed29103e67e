#pragma once
// Each benchmark's repetitions (make bench runs five) summed up as min, median and max besides the
// library's mean: on a shared machine the minimum is the figure that repeats.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace bb {

inline void WithMinMax(benchmark::internal::Benchmark* b) {
  b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
  b->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

}  // namespace bb
