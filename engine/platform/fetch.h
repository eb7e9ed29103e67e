#pragma once
// Asynchronous fetch of a text file by location string: a "file://" URL (path percent-decoded,
// host empty or "localhost") or a plain path. The read runs on a worker thread; the main thread
// polls isDone() (a timed routine usually waits on it) and then reads text() or error().
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace bb {

class FetchRequest {
 public:
  explicit FetchRequest(std::string location);
  // Waits for the worker: a request never leaves a thread running behind it.
  ~FetchRequest();
  FetchRequest(const FetchRequest&) = delete;
  FetchRequest& operator=(const FetchRequest&) = delete;

  bool isDone() const { return _done.load(std::memory_order_acquire); }
  // Both are empty until isDone(); error() stays empty when the text arrived.
  const std::string& text() const;
  const std::string& error() const;
  const std::string& location() const { return _location; }

  // Blocks until the request is done (tests and tools; the game polls instead).
  void Wait();

 private:
  void Run();

  const std::string _location;
  // Written only by the worker before _done is released; read only after _done is seen.
  std::string _text;
  std::string _error;
  std::atomic<bool> _done{false};
  std::thread _worker;
};

class TextFetch {
 public:
  static std::shared_ptr<FetchRequest> Start(const std::string& location);
};

// Turns a location string into a file path. Returns false, with `error` saying why when given, for an unsupported
// scheme, a "file://" URL naming another host, or a path that decodes to a NUL byte.
bool LocationToPath(const std::string& location, std::string& path, std::string* error);

}  // namespace bb
