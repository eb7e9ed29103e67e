#include "engine/platform/json_text.h"

#include "engine/platform/atomic_file.h"
#include "engine/platform/text_escape.h"

namespace bb {
namespace {

// The parser itself keeps its own stack, but the value it builds is walked recursively by
// everything after it, so a file nested too deep is refused before it is parsed. Brackets inside
// strings do not count; whatever else is wrong with the text is left to the parser to report.
bool CheckDepth(std::string_view text, std::string& error) {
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
        error = "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels at line " + std::to_string(line);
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
bool Parse(std::string_view text, Json& out, std::string& error) {
  out = nullptr;
  if (!CheckDepth(text, error)) return false;
  try {
    out = Json::parse(text);
    return true;
  } catch (const nlohmann::json::exception& e) {
    out = nullptr;
    error = Describe(e);
  }
  return false;
}

}  // namespace

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error) { return Parse(text, out, error); }

bool ParseJsonText(std::string_view text, nlohmann::ordered_json& out, std::string& error) {
  return Parse(text, out, error);
}

JsonFileResult ReadJsonObjectFile(const std::string& path, const std::string& what, nlohmann::json& out,
                                  std::string& problem, std::string* text) {
  std::string bytes;
  switch (ReadWholeFile(path, bytes, problem)) {
    case ReadResult::Missing: return JsonFileResult::Missing;
    case ReadResult::Unusable: return JsonFileResult::Unusable;
    case ReadResult::Failed: problem = "cannot read it: " + problem; return JsonFileResult::Damaged;
    case ReadResult::Ok: break;
  }
  if (!ParseJsonText(bytes, out, problem)) return JsonFileResult::Damaged;
  if (!out.is_object()) {
    problem = "expected " + what + ", found " + out.type_name();
    out = nullptr;
    return JsonFileResult::Damaged;
  }
  if (text) *text = std::move(bytes);
  return JsonFileResult::Ok;
}

}  // namespace bb
