#include "engine/backends/frame_driver.h"

namespace bb {

// The frame limiter inside `frame` does the waiting; this loop only repeats.
void DriveFrames(std::function<bool()> frame, std::function<void()> finished) {
  while (frame()) {
  }
  if (finished) finished();
}

}  // namespace bb
