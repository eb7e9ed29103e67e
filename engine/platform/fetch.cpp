#include "engine/platform/fetch.h"

#include <cctype>
#include <cerrno>
#include <system_error>

#include "engine/platform/file_read.h"
#include "engine/platform/os_error.h"

namespace bb {
namespace {

// The accessors return references, so the not-yet-done answer needs an object that outlives the
// call.
const std::string kEmpty;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A '%' that is not followed by two hex digits stays as it is, as browsers do.
std::string PercentDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // "%20" gives 2 * 16 + 0 = 32, a space. Decoding is a single pass: "%2541" becomes "%41", not
    // "A".
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// "name://" with a scheme name as URLs define it; anything else is a plain path.
bool SplitScheme(const std::string& location, std::string& scheme, std::string& rest) {
  size_t colon = location.find("://");
  if (colon == std::string::npos || colon == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(location[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    char c = location[i];
    bool allowed = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    if (!allowed) return false;
  }
  scheme.clear();
  for (size_t i = 0; i < colon; ++i)
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(location[i])));
  rest = location.substr(colon + 3);
  return true;
}

bool ReadFile(const std::string& path, std::string& text, std::string& problem) {
  switch (ReadWholeFile(path, text, &problem)) {
    case ReadResult::Ok: return true;
    case ReadResult::Missing: problem = ErrnoText(ENOENT); return false;
    default: return false;
  }
}

}  // namespace

bool LocationToPath(const std::string& location, std::string& path, std::string* error) {
  std::string scheme, rest;
  if (!SplitScheme(location, scheme, rest)) {
    if (location.empty()) {
      if (error) *error = "cannot fetch an empty location";
      return false;
    }
    path = location;
    return true;
  }
  if (scheme != "file") {
    if (error) *error = "cannot fetch " + location + ": unsupported scheme \"" + scheme + "\"";
    return false;
  }
  size_t slash = rest.find('/');
  std::string host = rest.substr(0, slash);
  if (!host.empty() && host != "localhost") {
    if (error) *error = "cannot fetch " + location + ": file URLs on another host (\"" + host +
            "\") are not supported";
    return false;
  }
  if (slash == std::string::npos) {
    if (error) *error = "cannot fetch " + location + ": the URL names no path";
    return false;
  }
  path = PercentDecode(rest.substr(slash));
  if (path.find('\0') != std::string::npos) {
    if (error) *error = "cannot fetch " + location + ": the path holds a NUL byte";
    return false;
  }
  return true;
}

FetchRequest::FetchRequest(std::string location) : _location(std::move(location)) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A page without threads reads its preloaded content from memory: done before the first poll.
  Run();
  return;
#endif
  try {
    _worker = std::thread([this] { Run(); });
  } catch (const std::system_error& e) {
    // Out of threads: the request still completes, so its waiter never hangs.
    _error = "cannot fetch " + _location + ": cannot start a worker (" + e.what() + ")";
    _done.store(true, std::memory_order_release);
  }
}

FetchRequest::~FetchRequest() { Wait(); }

void FetchRequest::Wait() {
  // Only the owner's thread calls Wait and the destructor, so the join cannot race.
  if (_worker.joinable()) _worker.join();
}

const std::string& FetchRequest::text() const { return isDone() ? _text : kEmpty; }

const std::string& FetchRequest::error() const { return isDone() ? _error : kEmpty; }

void FetchRequest::Run() {
  std::string path, problem;
  if (!LocationToPath(_location, path, &_error)) {
    // _error already names the location.
  } else if (!ReadFile(path, _text, problem)) {
    _error = "cannot fetch " + _location;
    if (path != _location) _error += " (" + path + ")";
    _error += ": " + problem;
  }
  _done.store(true, std::memory_order_release);
}

std::shared_ptr<FetchRequest> TextFetch::Start(const std::string& location) {
  // Dropping the last reference early blocks that thread until the read ends, through the
  // destructor's join.
  return std::make_shared<FetchRequest>(location);
}

}  // namespace bb
