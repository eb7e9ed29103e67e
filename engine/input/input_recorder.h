#pragma once
// Writes the latched input of a run (`--record FILE`) in the scripted-input format, one line per
// change, so that playing the file back through InputScript gives every frame the same state: the
// same axis values, the same buttons held, and therefore the same edges.
#include <string>

#include "engine/input/input.h"

namespace bb {

class InputRecorder {
 public:
  // Call once per frame after Input::BeginFrame(), frames counted from 0 like the script's. Only
  // what differs from the previous frame (at first: from nothing held) is written.
  void Record(int frame) { Record(frame, Input::Latched()); }
  void Record(int frame, const InputSnapshot& state);

  // The file so far: a comment header, then the changes.
  const std::string& text() const { return _text; }
  bool Save(const std::string& path, std::string* error) const;

 private:
  InputSnapshot _last{};
  std::string _text = "# Brickbound input recording: <frame> <name> <value>\n";
};

}  // namespace bb
