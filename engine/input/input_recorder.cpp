/*
 * Turns per-frame input snapshots, frame durations and focus changes into text lines that
 * InputScript can parse. Lines gather in `_text`; once Open has succeeded, WritePending moves them
 * to the file and empties the buffer, and without a file the buffer keeps the whole recording for
 * Save. FlushIfDue and Finish both add a frame count before writing, so the file may hold several.
 */
#include "engine/input/input_recorder.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/number_chars.h"
#include "engine/platform/log.h"

namespace bb {
namespace {

// The closing "\n" marks the line as whole: in a recording, the parser drops a last line that
// lacks it.
void AppendLine(std::string& out, int frame, std::string_view name, std::string_view value) {
  out.append(std::to_string(frame)).append(" ").append(name).append(" ").append(value).append("\n");
}

// Shortest text that reads back as the very same number, so a replay is exact.
template <typename T>
std::string_view ExactText(T value, char (&buffer)[32]) {
  // The returned view points into the caller's buffer, so it must be copied out, as AppendLine
  // does, before the buffer is used again.
  auto [end, ec] = ToChars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string_view(buffer, static_cast<std::size_t>(end - buffer))
                           : std::string_view("0");
}

}  // namespace

InputRecorder::InputRecorder(const Header& header) {
  // These go after the banner that `_text` starts with, which must stay the first text for the
  // parser to recognise a recording.
  for (const auto& [key, value] : header) _text.append("# ").append(key).append(" ").append(value).append("\n");
}

InputRecorder::~InputRecorder() {
  if (_file) {
    WritePending();
    std::fclose(_file);
  }
}

void InputRecorder::Record(int frame, const InputSnapshot& state) {
  char buffer[32];
  for (std::size_t a = 0; a < kInputAxisCount; ++a) {
    if (state.axes[a] == _last.axes[a]) continue;
    AppendLine(_text, frame, kInputAxisNames[a], ExactText(state.axes[a], buffer));
  }
  for (std::size_t b = 0; b < kInputButtonCount; ++b)
    if (state.buttons[b] != _last.buttons[b])
      AppendLine(_text, frame, kInputButtonNames[b], state.buttons[b] ? "1" : "0");
  _last = state;
}

void InputRecorder::RecordDuration(int frame, double seconds) {
  // The starting value of 1/60 s matches the script's default duration, so leaving the line out
  // replays the same.
  if (seconds == _lastDuration) return;
  char buffer[32];
  AppendLine(_text, frame, "dt", ExactText(seconds, buffer));
  _lastDuration = seconds;
}

void InputRecorder::RecordFocus(int frame, bool focused) { AppendLine(_text, frame, "focus", focused ? "1" : "0"); }

bool InputRecorder::Open(const std::string& path, std::string* error) {
  _file = std::fopen(path.c_str(), "wb");
  if (!_file) {
    if (error) *error = path + ": cannot write input recording: " + std::strerror(errno);
    return false;
  }
  _path = path;
  if (!WritePending()) {
    if (error) *error = path + ": cannot write input recording: " + std::strerror(errno);
    return false;
  }
  return true;
}

bool InputRecorder::WritePending() {
  // Having no file counts as success; after one failed write, every later call reports failure
  // without trying again.
  if (!_file || _writeFailed) return !_writeFailed;
  if (!_text.empty() && (std::fwrite(_text.data(), 1, _text.size(), _file) != _text.size() || std::fflush(_file) != 0)) {
    _writeFailed = true;  // one line about it, not one a second
    Log::Error(_path + ": cannot write input recording: " + std::strerror(errno));
    return false;
  }
  _text.clear();
  return true;
}

void InputRecorder::FlushIfDue(double nowSeconds, int frames) {
  if (!_file) return;
  // `_lastWrite` starts negative, so the first call writes at once. After a write at 5.0, a call
  // at 5.9 does nothing and one at 6.0 writes.
  if (_lastWrite >= 0 && nowSeconds - _lastWrite < 1.0) return;
  _lastWrite = nowSeconds;
  _text.append("# frames ").append(std::to_string(frames)).append("\n");
  WritePending();
}

bool InputRecorder::Finish(int frames, std::string* error) {
  _text.append("# frames ").append(std::to_string(frames)).append("\n");
  if (!_file) return true;
  bool ok = WritePending();
  // Closing can fail too, as buffered data may go out only then. The pointer is cleared either
  // way, so the destructor does not close the file twice.
  if (std::fclose(_file) != 0) ok = false;
  _file = nullptr;
  if (!ok && error) *error = _path + ": cannot write input recording";
  return ok;
}

bool InputRecorder::Save(const std::string& path, std::string* error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    if (error) *error = path + ": cannot write input recording: " + std::strerror(errno);
    return false;
  }
  out << _text;
  // Flushing first brings buffered write errors into the stream state tested below.
  out.flush();
  if (!out) {
    if (error) *error = path + ": cannot write input recording";
    return false;
  }
  return true;
}

}  // namespace bb
