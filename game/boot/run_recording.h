#pragma once
// What a recording says about the run it was made on, and what a replay does with that: it starts
// the same level (or scene) with the same seed and runs as many frames, unless the command line
// says otherwise, and it says in one log line when the game or its content differ from the
// recording's, then plays on.
#include <string>

#include "engine/input/input_recorder.h"
#include "engine/input/input_script.h"
#include "game/core/launch_options.h"

namespace bb {

// A digest of everything under the content folder that play depends on (its text and pixels; not
// the replays kept there, nor the notes): equal digests, equal content.
std::string ContentFingerprint(const std::string& dataDir);

InputRecorder::Header RecordingHeader(const LaunchOptions& options, const std::string& contentFingerprint);

// Fills in level or scene, seed and frame count from the recording where `options` leaves them open.
void ApplyRecordingHeader(const InputScript& recording, LaunchOptions& options);

// One log line when the replay runs on another version or other content; true when they match (or
// the file does not say).
bool CheckRecordingOrigin(const InputScript& recording, const std::string& file, const std::string& contentFingerprint);

}  // namespace bb
