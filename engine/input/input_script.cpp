#include "engine/input/input_script.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace bb {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    std::size_t start = i;
    while (i < line.size() && !IsSpace(line[i])) ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// The whole field must be the number: "12abc" or "1.5x" are mistakes, not 12 or 1.5.
template <typename T>
std::optional<T> Number(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string KnownNames() {
  std::string names;
  for (auto n : kInputAxisNames) names.append(names.empty() ? "" : ", ").append(n);
  for (auto n : kInputButtonNames) names.append(", ").append(n);
  return names;
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append("\"").append(text).append("\"");
  return quoted;
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
  // A folder opens like a file and reads as nothing, which would pass for an empty script.
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    if (error) *error = path + ": cannot open input script: it is a folder";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot open input script: " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    if (error) *error = path + ": cannot read input script";
    return std::nullopt;
  }
  return Parse(text.str(), path, error);
}

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& fileName,
                                              std::string* error) {
  InputScript script;
  int lineNumber = 0;
  auto fail = [&](const std::string& what) -> std::optional<InputScript> {
    if (error) *error = fileName + ":" + std::to_string(lineNumber) + ": " + what;
    return std::nullopt;
  };

  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++lineNumber;

    std::vector<std::string_view> fields = Fields(line);
    if (fields.empty() || fields[0].front() == '#') continue;
    if (fields.size() != 3)
      return fail("expected 3 fields \"<frame> <name> <value>\", found " +
                  std::to_string(fields.size()));

    Change change;
    auto frame = Number<int>(fields[0]);
    if (!frame || *frame < 0)
      return fail("frame " + Quoted(fields[0]) + " is not a non-negative integer");
    if (!script._changes.empty() && *frame < script._changes.back().frame)
      return fail("frame " + std::to_string(*frame) + " comes after frame " +
                  std::to_string(script._changes.back().frame) + "; lines must be in frame order");
    change.frame = *frame;

    std::string_view name = fields[1];
    std::string_view valueText = fields[2];
    if (auto axis = FindInputAxis(name)) {
      auto value = Number<float>(valueText);
      if (!value || !(*value >= -1.0f && *value <= 1.0f))
        return fail("value " + Quoted(valueText) + " for axis " + Quoted(name) +
                    " is not a number from -1 to 1");
      change.isAxis = true;
      change.index = static_cast<std::uint8_t>(*axis);
      change.value = *value;
    } else if (auto button = FindInputButton(name)) {
      if (valueText != "0" && valueText != "1")
        return fail("value " + Quoted(valueText) + " for button " + Quoted(name) +
                    " is not 0 (up) or 1 (down)");
      change.index = static_cast<std::uint8_t>(*button);
      change.value = valueText == "1" ? 1.0f : 0.0f;
    } else {
      return fail("unknown input name " + Quoted(name) + " (known: " + KnownNames() + ")");
    }
    script._changes.push_back(change);
  }
  return script;
}

void InputScript::Apply(int frame) {
  if (!_source) _source = Input::AddSource("script");
  while (_next < _changes.size() && _changes[_next].frame <= frame) {
    const Change& c = _changes[_next++];
    if (c.isAxis)
      Input::SetAxis(*_source, static_cast<InputAxis>(c.index), c.value);
    else
      Input::SetButton(*_source, static_cast<InputButton>(c.index), c.value != 0.0f);
  }
}

}  // namespace bb
