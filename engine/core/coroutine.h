#pragma once
// The standard coroutine header, or, where the library is older (the browser build's libc++ 13),
// its experimental one under the standard names: the compiler supports C++20 coroutines in both.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
