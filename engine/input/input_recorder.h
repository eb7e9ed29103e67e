#pragma once
// Writes the latched input of a run (`--record FILE`) in the scripted-input format, one line per
// change, so that playing the file back through InputScript gives every frame the same state: the
// same axis values, the same buttons held, and therefore the same edges. Frame durations and focus
// changes go in too (dt and focus lines), so a replay falls into the same fixed steps as the run.
//
// Opened on a file, the recorder writes as the run goes: whole lines only, at least once a second
// of wall time, so a run that crashes leaves a recording that replays up to the crash.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.h"

namespace bb {

class InputRecorder {
 public:
  using Header = std::vector<std::pair<std::string, std::string>>;

  InputRecorder() = default;
  // The run's identity ("version", "level", "seed", "content"...), one "# key value" line each.
  explicit InputRecorder(const Header& header);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Call once per frame after Input::BeginFrame(), frames counted from 0 like the script's. Only
  // what differs from the previous frame (at first: from nothing held) is written.
  void Record(int frame) { Record(frame, Input::Latched()); }
  void Record(int frame, const InputSnapshot& state);
  // The unscaled seconds the frame lasts; written only when it differs from the previous frame's
  // (at first: from 1/60 s), so a run at a steady rate costs no lines.
  void RecordDuration(int frame, double seconds);
  void RecordFocus(int frame, bool focused);

  // Starts writing to `path` (truncating it): what was recorded so far goes out at once.
  bool Open(const std::string& path, std::string* error);
  // Writes the pending lines when `nowSeconds` (any steady clock) is a second past the last write,
  // with a "# frames N" line for the `frames` run so far: a replay of a file cut short by a crash
  // runs at least that far.
  void FlushIfDue(double nowSeconds, int frames);
  // Writes the closing "# frames N" line and everything pending, and closes the file.
  bool Finish(int frames, std::string* error);

  // Unopened: the whole recording so far. Opened: what has not been written yet.
  const std::string& text() const { return _text; }
  // Writes the whole recording so far to `path` (an unopened recorder).
  bool Save(const std::string& path, std::string* error) const;

 private:
  bool WritePending();

  InputSnapshot _last{};
  double _lastDuration = 1.0 / 60.0;
  std::string _text = "# Brickbound input recording: <frame> <name> <value>\n";
  std::FILE* _file = nullptr;
  std::string _path;
  bool _writeFailed = false;
  double _lastWrite = -1.0;
};

}  // namespace bb
