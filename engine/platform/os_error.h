#pragma once
// Readable text for an errno value, safe to call from any thread (the fetch worker uses it).
#include <string>

namespace bb {

std::string ErrnoText(int err);

}  // namespace bb
