#pragma once
// Scripted input (`--input FILE`, `--replay FILE`): plain text, one change a line,
//
//   <frame> <name> <value>
//
// frame counted from 0; name an axis or a button of the virtual layer; value a number from -1 to 1
// for an axis, 1 (down) or 0 (up) for a button. A state holds until a later line changes it. Lines
// are in non-decreasing frame order; blank lines and lines starting with '#' are ignored. Two lines
// for one button in one frame (1 then 0) make a tap that the layer still shows for a frame.
//
// A line "<frame> Click <object name>" presses the interface button of that name in that frame, as
// a click would (the rest of the line is the name).
//
//   # walk right, jump on frame 30 and hold the jump for ten frames
//   0  Horizontal 1
//   30 Jump 1
//   40 Jump 0
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace bb {

struct InputScript {
  // Errors read "FILE:LINE: what is wrong"; only the first one is reported.
  static std::optional<InputScript> Load(const std::string& path, std::string* error);
  static std::optional<InputScript> Parse(std::string_view text, const std::string& fileName,
                                          std::string* error);

  // Pushes every change up to and including `frame` that was not pushed yet into the layer, through
  // the script's own source "script". The main loop calls it right before Input::BeginFrame() with
  // the frame number about to be latched; a skipped frame's changes are not lost.
  // Click lines due by `frame` are appended to `clicks` (object names, in script order); the
  // caller presses them once the frame's input is latched.
  void Apply(int frame, std::vector<std::string>* clicks = nullptr);

  // The frame of the last change (-1 for a script without any): a run may stop a little after it.
  int lastFrame() const { return _changes.empty() ? -1 : _changes.back().frame; }
  bool finished() const { return _next == _changes.size(); }

 private:
  struct Change {
    int frame = 0;
    bool isAxis = false;
    bool isClick = false;
    std::string objectName;  // of a click
    std::uint8_t index = 0;  // into the axis or button names
    float value = 0.0f;      // axis value, or 1 / 0 for a button
  };

  std::vector<Change> _changes;
  std::size_t _next = 0;
  std::optional<InputSource> _source;
};

}  // namespace bb
