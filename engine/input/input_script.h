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
//
// Two more kinds of line drive the frame loop rather than the layer:
//
//   <frame> dt <seconds>    from this frame on, each frame lasts this long (unscaled seconds, a
//                           number from 0 to 3600); before the first such line a frame lasts 1/60 s
//   <frame> focus <0|1>     the window lost (0) or regained (1) the keyboard focus on this frame
//
// A recording (`--record`) starts with the line "# Brickbound input recording..." and carries its
// run's identity in comment lines "# <key> <value>" (version, level or scene, seed, content, and
// "frames" once the run has ended). In a recording, a last line without its line end is the trace of
// a write cut short (a crash, a full disk): it is left out with a warning, so the file replays up
// to its last whole line.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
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

  // The frame of the last line (-1 for a script without any): a run may stop a little after it.
  int lastFrame() const { return _lastFrame; }
  bool finished() const { return _next == _changes.size(); }

  // How long `frame` lasts: the last dt line at or before it, 1/60 s before any.
  double FrameDuration(int frame) const;
  bool hasDurations() const { return !_durations.empty(); }
  // The focus the window reached on `frame`, when a focus line names that frame.
  std::optional<bool> FocusChange(int frame) const;

  // Whether the text is a recording, and the value of its last "# <key> <value>" line for `key`
  // ("" if absent).
  // A header line whose value cannot be used (`# frames -1`, `# level abc`, a seed past 64 bits)
  // or that repeats a key is left out with one warning naming the file and line.
  bool isRecording() const { return _recording; }
  std::string HeaderValue(std::string_view key) const;
  // The words of the first "# run: ..." line (the options a stored replay is played with), in
  // any script; empty when there is none.
  const std::vector<std::string>& runLine() const { return _runLine; }

  static constexpr double kDefaultFrameDuration = 1.0 / 60.0;
  static constexpr std::string_view kRecordingBanner = "# Brickbound input recording";

 private:
  struct Change {
    int frame = 0;
    bool isAxis = false;
    bool isClick = false;
    std::string objectName;  // of a click
    std::uint8_t index = 0;  // into the axis or button names
    float value = 0.0f;      // axis value, or 1 / 0 for a button
  };

  struct Duration {
    int frame = 0;
    double seconds = kDefaultFrameDuration;
  };
  struct Focus {
    int frame = 0;
    bool focused = true;
  };

  std::vector<Change> _changes;
  std::vector<Duration> _durations;
  std::vector<Focus> _focus;
  std::vector<std::pair<std::string, std::string>> _header;
  std::vector<std::string> _runLine;
  bool _recording = false;
  int _lastFrame = -1;
  std::size_t _next = 0;
  std::optional<InputSource> _source;
};

}  // namespace bb
