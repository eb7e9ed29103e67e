/*
 * Rewrites text byte by byte as printable ASCII, so a two-byte UTF-8 character becomes two
 * escapes.
 */
#include "engine/platform/text_escape.h"

#include <cstdio>

namespace bb {

namespace {

std::string Escape(const std::string& text, bool quotes) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f && (!quotes || (c != '"' && c != '\\'))) {
      out += static_cast<char>(c);
    } else {
      // A newline becomes \x0A: four characters plus the terminator, well within the buffer.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    }
  }
  return out;
}

}  // namespace

std::string EscapeForLog(const std::string& text) { return Escape(text, true); }

std::string PrintableText(const std::string& text) { return Escape(text, false); }

}  // namespace bb
