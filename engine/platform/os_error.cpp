#include "engine/platform/os_error.h"

#include <cstring>

namespace bb {

std::string ErrnoText(int err) {
  // strerror() shares one buffer between threads; the GNU strerror_r returns either our buffer or a
  // static string, both fine to copy.
  char buffer[256];
  const char* text = strerror_r(err, buffer, sizeof buffer);
  return text ? std::string(text) : "error " + std::to_string(err);
}

}  // namespace bb
