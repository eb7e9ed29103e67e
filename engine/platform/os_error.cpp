#include "engine/platform/os_error.h"

#include <cstring>

namespace bb {

std::string ErrnoText(int err) {
  // strerror() shares one buffer between threads; the GNU strerror_r returns either our buffer or a
  // static string, both fine to copy.
  char buffer[256];
#if defined(__GLIBC__) && defined(_GNU_SOURCE)
  const char* text = strerror_r(err, buffer, sizeof buffer);
#else  // the POSIX form (musl, the browser's C library): fills our buffer, 0 on success
  const char* text = strerror_r(err, buffer, sizeof buffer) == 0 ? buffer : nullptr;
#endif
  return text ? std::string(text) : "error " + std::to_string(err);
}

}  // namespace bb
