#pragma once
// Resumable timed routines on C++20 coroutines. A routine is written as a member function returning
// Routine that co_awaits WaitForSeconds, NextFrame, WaitUntil/WaitWhile or another Routine, and is
// started on a Behaviour. Waits never finish within the frame they began; scaled waits stand still
// while the time scale is 0.
#include "engine/core/coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace bb {

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t { None, Seconds, SecondsRealtime, NextFrame, Until, While, Child };

class Routine {
 public:
  struct promise_type {
    WaitKind kind = WaitKind::None;
    double until = 0;
    int64_t frame = 0;  // the frame in which the wait began
    std::function<bool()> condition;
    uint64_t child = 0;
    bool done = false;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_h) _h.destroy();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  ~Routine() {
    if (_h) _h.destroy();
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  bool valid() const { return static_cast<bool>(_h); }
  Handle release() { return std::exchange(_h, {}); }

  // Awaiting a routine runs it as a child on the same host; the awaiting routine goes on once the
  // child has finished.
  bool await_ready() const noexcept { return !_h; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle _h;
};

// Internal: records a wait on the awaiting routine's promise.
void BeginWait(Routine::promise_type& p, WaitKind kind, double seconds);

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { BeginWait(h.promise(), WaitKind::Seconds, seconds); }
  void await_resume() const noexcept {}
};

// Counts unscaled time, for what must go on while a dialog holds the time scale at 0.
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { BeginWait(h.promise(), WaitKind::SecondsRealtime, seconds); }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { BeginWait(h.promise(), WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

// GCC 12 destroys the temporaries of a co_await expression twice, so a condition written in
// place may capture only pointers and plain values: capture `this` or a raw pointer to what a
// shared_ptr local of the routine holds, never the shared_ptr or a string itself.
#define BB_CONDITION_CAPTURE_RULE "a WaitUntil/WaitWhile condition may capture only pointers and plain values"

struct WaitUntil {
  std::function<bool()> condition;
  template <class F>
  explicit WaitUntil(F c) : condition(std::move(c)) {
    static_assert(std::is_trivially_destructible_v<F>, BB_CONDITION_CAPTURE_RULE);
  }
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    BeginWait(h.promise(), WaitKind::Until, 0);
    h.promise().condition = std::move(condition);
  }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> condition;
  template <class F>
  explicit WaitWhile(F c) : condition(std::move(c)) {
    static_assert(std::is_trivially_destructible_v<F>, BB_CONDITION_CAPTURE_RULE);
  }
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    BeginWait(h.promise(), WaitKind::While, 0);
    h.promise().condition = std::move(condition);
  }
  void await_resume() const noexcept {}
};

}  // namespace bb
