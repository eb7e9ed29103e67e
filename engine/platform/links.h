#pragma once
// External links: which ones the game may hand to the desktop, and starting the handler.
#include <string>

namespace bb {

// True for "http://", "https://" and "mailto:" links (scheme in any case) with something after the
// scheme and no spaces or control characters. Everything else (file:, javascript:, bare paths,
// option-like text) is refused, so a link can never make the handler open a local file.
bool IsOpenableLink(const std::string& url);

// Starts `program` (looked up on PATH) with the one argument `argument`, directly: no shell ever
// sees the text. Returns false when it could not be started. Children are reaped on later calls.
bool StartProgram(const std::string& program, const std::string& argument);

}  // namespace bb
