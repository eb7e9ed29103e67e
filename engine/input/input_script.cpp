/*
 * Parses scripted input into separate lists for layer changes, frame durations, focus changes and
 * recording headers, then plays them back by frame number. Load reads a file and hands its text to
 * Parse, which stops at the first malformed input line but only warns about unusable header lines.
 * Apply walks the changes once with the cursor `_next`, while FrameDuration and FocusChange are
 * plain lookups that can be asked for any frame. The frame order that Parse enforces is what lets
 * Apply stop early and FrameDuration search by halves.
 */
#include "engine/input/input_script.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/number_chars.h"
#include "engine/platform/file_read.h"
#include "engine/platform/log.h"

namespace bb {
namespace {

// Counting '\r' as a space lets files with CRLF line ends parse the same; '\n' is not listed
// because Parse has already split on it.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The fields are views into `line`, not copies, and are never empty. Parse relies on both: it
// looks at the first character of a field unchecked, and finds where a click name starts from a
// field's address.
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
  auto [ptr, ec] = FromChars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string KnownNames() {
  std::string names;
  for (auto n : kInputAxisNames) names.append(names.empty() ? "" : ", ").append(n);
  for (auto n : kInputButtonNames) names.append(", ").append(n);
  return names.append(", Click <object name>");
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append("\"").append(text).append("\"");
  return quoted;
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
  // A folder would read as nothing and pass for an empty script; a FIFO would never end.
  std::string text, why;
  switch (ReadWholeFile(path, text, &why)) {
    case ReadResult::Ok: return Parse(text, path, error);
    case ReadResult::Missing: why = "no such file"; break;
    default: break;
  }
  if (error) *error = path + ": cannot open input script: " + why;
  return std::nullopt;
}

namespace {

constexpr std::string_view kHeaderKeys[] = {"version", "level", "scene", "seed", "content", "frames"};

// "# <key> <value>" in a recording: the run's identity, still a comment to any other reader.
std::optional<std::pair<std::string, std::string>> HeaderLine(const std::vector<std::string_view>& fields) {
  // The "#" must stand alone, so "#seed 5" is an ordinary comment. With any number of values other
  // than one, the key is still returned with an empty value, so that BadHeaderValue can refuse it
  // from the field count.
  if (fields.size() < 2 || fields[0] != "#") return std::nullopt;
  for (std::string_view key : kHeaderKeys)
    if (fields[1] == key)
      return std::pair<std::string, std::string>(key, fields.size() == 3 ? std::string(fields[2]) : std::string());
  return std::nullopt;
}

// Why a header value cannot be used, or "" when it can. The replay would otherwise pass over a
// "# frames -1" or "# level abc" without a word and play something else than was recorded.
std::string BadHeaderValue(const std::string& key, const std::string& value, std::size_t fieldCount) {
  // The three fields are "#", the key and the value: "# seed 5" passes, "# level 1 2" has four and
  // is refused.
  if (fieldCount != 3) return "expects one value";
  if (key == "level") {
    auto level = Number<int>(value);
    return level && *level >= 1 ? "" : "expects a level number from 1";
  }
  if (key == "seed") return Number<std::uint64_t>(value) ? "" : "expects a whole number from 0 to 18446744073709551615";
  if (key == "frames") {
    auto frames = Number<int>(value);
    return frames && *frames >= 0 ? "" : "expects a frame count from 0";
  }
  // The remaining keys (version, scene, content) take any single word.
  return "";
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& fileName,
                                              std::string* error) {
  InputScript script;
  int lineNumber = 0;
  // `lineNumber` is captured by reference, so a message names the line being read when the failure
  // happens.
  auto fail = [&](const std::string& what) -> std::optional<InputScript> {
    if (error) *error = fileName + ":" + std::to_string(lineNumber) + ": " + what;
    return std::nullopt;
  };

  // Blank space may come before the banner, and only its beginning is compared, so the rest of
  // that line is free to vary.
  std::size_t firstText = text.find_first_not_of(" \t\r\n");
  script._recording = firstText != std::string_view::npos &&
                      text.substr(firstText).substr(0, kRecordingBanner.size()) == kRecordingBanner;

  std::size_t pos = 0;
  // Text ending in '\n' gets one more pass with an empty line: "0 Jump 1\n" has 9 characters, so
  // the second pass starts at 9, finds no fields and ends the loop. That is why the test for empty
  // fields comes before the one for a cut-off line.
  while (pos <= text.size()) {
    std::size_t eol = text.find('\n', pos);
    bool cut = eol == std::string_view::npos;
    if (cut) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++lineNumber;

    std::vector<std::string_view> fields = Fields(line);
    if (fields.empty()) continue;
    // A cut line can still look valid, such as "12 Horizontal 0.5" left from 0.53, so it is
    // dropped before being parsed. In a script that is not a recording, a last line without '\n'
    // is read normally.
    if (cut && script._recording) {
      // The recorder ends every line it writes; a line without its end was cut off mid-write.
      Log::Warning(fileName + ":" + std::to_string(lineNumber) +
                   ": the recording ends in a cut-off line; replaying up to the line before");
      break;
    }
    if (fields[0].front() == '#') {
      const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
      // Accepted in any script, not just recordings. Once a run line has given words, later ones
      // are skipped.
      if (fields.size() >= 2 && fields[0] == "#" && fields[1] == "run:") {
        if (script._runLine.empty())
          for (std::size_t i = 2; i < fields.size(); ++i) script._runLine.emplace_back(fields[i]);
        continue;
      }
      auto entry = script._recording ? HeaderLine(fields) : std::nullopt;
      if (entry) {
        // A refused value is never stored, so a later good line for the same key still counts.
        const std::string bad = BadHeaderValue(entry->first, entry->second, fields.size());
        if (!bad.empty())
          Log::Warning(where + "\"# " + entry->first + "\" " + bad + "; the line is ignored");
        // The recorder writes "frames" again at every flush; the last one is the count.
        else if (entry->first != "frames" && !script.HeaderValue(entry->first).empty())
          Log::Warning(where + "a second \"# " + entry->first + "\" line; the first one counts");
        else
          script._header.push_back(std::move(*entry));
      }
      continue;
    }
    if (fields.size() == 2 && fields[1] == "Click") return fail("Click needs the object name of a button");
    // Only click lines may have more than three fields, since object names can contain spaces.
    const bool click = fields.size() >= 3 && fields[1] == "Click";
    if (!click && fields.size() != 3)
      return fail("expected 3 fields \"<frame> <name> <value>\", found " +
                  std::to_string(fields.size()));

    auto frame = Number<int>(fields[0]);
    if (!frame || *frame < 0)
      return fail("frame " + Quoted(fields[0]) + " is not a non-negative integer");
    // Equal frames are allowed, so several changes can share one. `_lastFrame` starts at -1, which
    // lets frame 0 through.
    if (*frame < script._lastFrame)
      return fail("frame " + std::to_string(*frame) + " comes after frame " +
                  std::to_string(script._lastFrame) + "; lines must be in frame order");
    // Set before the kind of line is known, so dt and focus lines count towards lastFrame() as
    // well.
    script._lastFrame = *frame;

    std::string_view name = fields[1];
    std::string_view valueText = fields[2];
    if (!click && name == "dt") {
      auto seconds = Number<double>(valueText);
      // Written as a negated range so that NaN, which fails both comparisons, is refused; the axis
      // check below does the same.
      if (!seconds || !(*seconds >= 0.0 && *seconds <= 3600.0))
        return fail("value " + Quoted(valueText) + " for dt is not a number of seconds from 0 to 3600");
      script._durations.push_back({*frame, *seconds});
      continue;
    }
    if (!click && name == "focus") {
      if (valueText != "0" && valueText != "1")
        return fail("value " + Quoted(valueText) + " for focus is not 0 (lost) or 1 (regained)");
      script._focus.push_back({*frame, valueText == "1"});
      continue;
    }
    Change change;
    change.frame = *frame;
    // In "12 Click Start Game ", the third field starts at offset 9; the rest of the line from
    // there, with trailing spaces trimmed, gives "Start Game".
    if (click) {
      // The name runs to the end of the line, spaces inside included.
      std::string_view rest = line.substr(static_cast<std::size_t>(fields[2].data() - line.data()));
      while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
      change.isClick = true;
      change.objectName = std::string(rest);
    } else if (auto axis = FindInputAxis(name)) {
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
      return fail("unknown input name " + Quoted(name) + " (known: " + KnownNames() + ", Click, dt, focus)");
    }
    script._changes.push_back(change);
  }
  return script;
}

double InputScript::FrameDuration(int frame) const {
  // Finds the first dt line after `frame`; the one before it is in force. With lines at 0 and 10,
  // frame 9 uses the first and frame 10 the second. If two share a frame, the later one wins.
  auto after = std::upper_bound(_durations.begin(), _durations.end(), frame,
                                [](int f, const Duration& d) { return f < d.frame; });
  return after == _durations.begin() ? kDefaultFrameDuration : std::prev(after)->seconds;
}

std::optional<bool> InputScript::FocusChange(int frame) const {
  std::optional<bool> focus;
  // The last line for the frame wins. An empty result means no change, which is not the same as
  // false, a loss of focus.
  for (const Focus& f : _focus)
    if (f.frame == frame) focus = f.focused;
  return focus;
}

// Parse also uses this to detect repeated keys; an empty result can stand for "absent" there
// because headers without a value are never stored.
std::string InputScript::HeaderValue(std::string_view key) const {
  // The last one: "frames" is written again each time the recorder writes.
  for (auto it = _header.rbegin(); it != _header.rend(); ++it)
    if (it->first == key) return it->second;
  return {};
}

void InputScript::Apply(int frame, std::vector<std::string>* clicks) {
  // The source is added on the first call, so a script that is only parsed leaves the layer alone.
  if (!_source) _source = Input::AddSource("script");
  // With changes at frames 3, 5, 5 and 9, Apply(5) pushes the first three in script order and
  // leaves the last. The cursor never moves back, so a later call with a smaller frame pushes
  // nothing.
  while (_next < _changes.size() && _changes[_next].frame <= frame) {
    const Change& c = _changes[_next++];
    if (c.isClick) {
      if (clicks) clicks->push_back(c.objectName);
    } else if (c.isAxis)
      Input::SetAxis(*_source, static_cast<InputAxis>(c.index), c.value);
    else
      Input::SetButton(*_source, static_cast<InputButton>(c.index), c.value != 0.0f);
  }
}

}  // namespace bb
