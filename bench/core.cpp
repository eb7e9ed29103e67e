// Costs every level pays: copying templates, the routine resumption pass, and the frame loop
// over idle behaviours.
#include <benchmark/benchmark.h>

#include "bench/min_max.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

// Counts heap allocations so the idle frame can show it allocates nothing.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> g_allocations{0};
// Replaces the global operator for the whole program, so the count takes in allocations from every
// thread and library using it, not just the engine's. Relaxed order is enough: only the total is
// read. A request for 0 bytes asks malloc for 1, since malloc(0) may return null and would then be
// thrown as bad_alloc.
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so both the plain and the sized delete have to
// hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace bb {

class BenchIdle : public Behaviour {
 public:
  float speed = 1;
  int count = 0;
  GameObject* other = nullptr;
};

class BenchWaiter : public Behaviour {
 public:
  // At 1/60 s a frame a wait spans about 60,000 frames, so nearly every pass finds nothing due;
  // the loop then waits again, so the routine never finishes.
  Routine Wait() {
    while (true) co_await WaitForSeconds(1000.f);
  }
};

// Only BenchIdle is registered: it sits on the template objects that Instantiate copies, while
// BenchWaiter is only added directly.
BB_REGISTER_TYPES {
  TypeRegistry::Component<BenchIdle>("BenchIdle")
      .Field("speed", &BenchIdle::speed)
      .Field("count", &BenchIdle::count)
      .Field("other", &BenchIdle::other);
}

namespace {

// A 1,000-object tree: a root with 999 children, each with a behaviour referring to the root.
ObjectTree MakeTree() {
  ObjectTree tree;
  tree.objects.push_back(std::make_unique<GameObject>("Root"));
  // Stays valid while the vector grows, because the tree holds its objects by unique_ptr and only
  // the pointers move.
  GameObject* root = tree.root();
  for (int i = 0; i < 999; ++i) {
    tree.objects.push_back(std::make_unique<GameObject>("Child"));
    GameObject* c = tree.objects.back().get();
    c->transform->SetParent(root->transform, false);
    c->AddComponent<BenchIdle>()->other = root;
  }
  return tree;
}

void BM_CopyTemplateTree(benchmark::State& state) {
  Runtime::Get().Reset();
  ObjectTree tmpl = MakeTree();
  const int copies = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<GameObject*> made;
    for (int i = 0; i < copies; ++i) made.push_back(Instantiate(tmpl.root()));
    // Removing the copies is kept off the clock, so the figure covers Instantiate alone and each
    // iteration starts without the last one's copies.
    state.PauseTiming();
    for (GameObject* go : made) Destroy(go);
    Runtime::Get().Frame(0);
    state.ResumeTiming();
  }
  // Rate and invert together give seconds per object, shown with an SI prefix: 10 copies are
  // 10,000 objects, so 2 ms an iteration reads as 200n.
  state.counters["ns_per_object"] =
      benchmark::Counter(double(copies) * 1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Runtime::Get().Reset();
}
BENCHMARK(BM_CopyTemplateTree)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Apply(WithMinMax);

// The reverse of BM_CopyTemplateTree: copying is untimed, and the frame after Destroy is timed so
// that removal work done there counts too.
void BM_DestroyCopies(benchmark::State& state) {
  Runtime::Get().Reset();
  ObjectTree tmpl = MakeTree();
  const int copies = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<GameObject*> made;
    for (int i = 0; i < copies; ++i) made.push_back(Instantiate(tmpl.root()));
    state.ResumeTiming();
    for (GameObject* go : made) Destroy(go);
    Runtime::Get().Frame(0);
  }
  state.counters["ns_per_object"] =
      benchmark::Counter(double(copies) * 1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Runtime::Get().Reset();
}
BENCHMARK(BM_DestroyCopies)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Apply(WithMinMax);

void BM_RoutineResumptionPass(benchmark::State& state) {
  Runtime::Get().Reset();
  const int n = static_cast<int>(state.range(0));
  auto* go = GameObject::Create("Host");
  for (int i = 0; i < n; ++i) {
    auto* w = go->AddComponent<BenchWaiter>();
    w->StartCoroutine(w->Wait());
  }
  // Behaviours are idle; the frame's cost beyond the empty pass is the resumption check.
  for (auto _ : state) Runtime::Get().Frame(1.0 / 60);
  // The whole frame is divided by n, so its fixed cost weighs less at 10,000 routines than at
  // 1,000.
  state.counters["ns_per_routine"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Runtime::Get().Reset();
}
BENCHMARK(BM_RoutineResumptionPass)->Arg(1000)->Arg(10000)->Apply(WithMinMax);

void BM_FrameWithIdleBehaviours(benchmark::State& state) {
  Runtime::Get().Reset();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("Idle")->AddComponent<BenchIdle>();
  Runtime::Get().Frame(1.0 / 60);  // first frame runs Start
  // Read after the warm-up frame, which leaves the allocations of creating the objects and of
  // Start out of the difference.
  long before = g_allocations.load();
  for (auto _ : state) Runtime::Get().Frame(1.0 / 60);
  // Averaged over the iterations: 600 allocations in 300 frames would show as 2.
  state.counters["allocs_per_frame"] =
      benchmark::Counter(double(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Runtime::Get().Reset();
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(1000)->Arg(10000)->Apply(WithMinMax);

}  // namespace
}  // namespace bb
