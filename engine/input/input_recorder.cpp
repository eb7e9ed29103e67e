#include "engine/input/input_recorder.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <system_error>

namespace bb {
namespace {

void AppendLine(std::string& out, int frame, std::string_view name, std::string_view value) {
  out.append(std::to_string(frame)).append(" ").append(name).append(" ").append(value).append("\n");
}

}  // namespace

void InputRecorder::Record(int frame, const InputSnapshot& state) {
  for (std::size_t a = 0; a < kInputAxisCount; ++a) {
    if (state.axes[a] == _last.axes[a]) continue;
    // Shortest text that reads back as the very same float, so a replay is exact.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, state.axes[a]);
    AppendLine(_text, frame, kInputAxisNames[a],
               ec == std::errc() ? std::string_view(buffer, static_cast<std::size_t>(end - buffer))
                                 : std::string_view("0"));
  }
  for (std::size_t b = 0; b < kInputButtonCount; ++b)
    if (state.buttons[b] != _last.buttons[b])
      AppendLine(_text, frame, kInputButtonNames[b], state.buttons[b] ? "1" : "0");
  _last = state;
}

bool InputRecorder::Save(const std::string& path, std::string* error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    if (error) *error = path + ": cannot write input recording: " + std::strerror(errno);
    return false;
  }
  out << _text;
  out.flush();
  if (!out) {
    if (error) *error = path + ": cannot write input recording";
    return false;
  }
  return true;
}

}  // namespace bb
