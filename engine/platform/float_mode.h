#pragma once
// Denormal floats (what smoothing leaves of a speed that decays to rest: 1e-38 instead of 0) are
// slow on common processors. While one of these lives, the calling thread flushes them to zero, in
// results (flush-to-zero) and in operands (denormals-are-zero); the previous mode comes back with
// its end. The same mode on every run keeps runs and their replays identical.
namespace bb {

class FlushDenormals {
 public:
  FlushDenormals();
  ~FlushDenormals();
  FlushDenormals(const FlushDenormals&) = delete;
  FlushDenormals& operator=(const FlushDenormals&) = delete;

 private:
  [[maybe_unused]] unsigned long _saved = 0;  // WebAssembly has no such mode to save
};

}  // namespace bb
