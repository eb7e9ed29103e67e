#include "engine/platform/json_text.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/platform/application.h"
#include "engine/platform/file_read.h"
#include "engine/platform/text_escape.h"

namespace bb {
namespace {

// The parser itself keeps its own stack, but the value it builds is walked recursively by
// everything after it, so a file nested too deep is refused before it is parsed. Brackets inside
// strings do not count; whatever else is wrong with the text is left to the parser to report.
bool CheckDepth(std::string_view text, std::string* error) {
  int depth = 0;
  int line = 1;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') ++line;
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kJsonMaxDepth) {
        if (error) *error = "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels at line " + std::to_string(line);
        return false;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// The library's messages start with an internal tag ("[json.exception.parse_error.101] ").
std::string Describe(const nlohmann::json::exception& e) {
  std::string what = e.what();
  if (!what.empty() && what.front() == '[') {
    size_t close = what.find("] ");
    if (close != std::string::npos) what.erase(0, close + 2);
  }
  constexpr std::string_view kOverflow = "number overflow parsing ";
  if (what.compare(0, kOverflow.size(), kOverflow) == 0)
    return PrintableText("holds a number too large to read: " + what.substr(kOverflow.size()));
  return PrintableText("not valid JSON: " + what);
}

template <class Json>
bool Parse(std::string_view text, Json& out, std::string* error) {
  out = nullptr;
  if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n');
    if (error) *error = "holds a NUL byte at line " + std::to_string(line);
    return false;
  }
  if (!CheckDepth(text, error)) return false;
  try {
    out = Json::parse(text);
    return true;
  } catch (const nlohmann::json::exception& e) {
    out = nullptr;
    if (error) *error = Describe(e);
  }
  return false;
}

}  // namespace

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string* error) { return Parse(text, out, error); }

bool ParseJsonText(std::string_view text, nlohmann::ordered_json& out, std::string* error) {
  return Parse(text, out, error);
}

namespace {

// Reads `path`; `name` is how error lines call it.
bool ReadJsonAs(const std::string& path, const std::string& name, nlohmann::json& out, std::string* error,
                bool* missing) {
  out = nullptr;
  std::string text, why;
  const ReadResult read = ReadWholeFile(path, text, &why);
  if (missing) *missing = read == ReadResult::Missing;
  switch (read) {
    case ReadResult::Ok: break;
    case ReadResult::Missing: if (error) *error = name + ": no such file"; return false;
    default: if (error) *error = name + ": " + why; return false;
  }
  if (ParseJsonText(text, out, &why)) return true;
  if (error) *error = name + ": " + why;
  return false;
}

}  // namespace

bool ReadJsonFile(const std::string& file, nlohmann::json& out, std::string* error) {
  return ReadJsonAs(file, file, out, error, nullptr);
}

std::string ContentFile(const std::string& relative) {
  const std::string& root = Application::dataPath();
  return root.empty() ? relative : root + "/" + relative;
}

bool ReadContentJson(const std::string& relative, nlohmann::json& out, std::string* error, bool* missing) {
  return ReadJsonAs(ContentFile(relative), relative, out, error, missing);
}

}  // namespace bb
