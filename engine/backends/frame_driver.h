#pragma once
// Who calls the frames. A desktop or headless run loops here until `frame` says stop; a browser
// page cannot block, so the web backend hands `frame` to the browser's animation frames and
// returns at once without ever coming back to the caller (its stack stays as it was, so what
// `frame` refers to there stays alive). `finished` runs once, after the last frame, in both.
#include <functional>

namespace bb {

// `frame` returns false when the run is over.
void DriveFrames(std::function<bool()> frame, std::function<void()> finished);

}  // namespace bb
