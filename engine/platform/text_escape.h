#pragma once
// Keys, links and stray bytes end up in log lines; this keeps those lines plain printable text.
#include <string>

namespace bb {

// Printable ASCII stays as it is except '"' and '\'; every other byte becomes \xNN.
std::string EscapeForLog(const std::string& text);

// Only bytes outside printable ASCII become \xNN (for messages rather than quoted names).
std::string PrintableText(const std::string& text);

}  // namespace bb
