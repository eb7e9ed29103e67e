#include "engine/backends/frame_driver.h"

#include <emscripten.h>

#include <utility>

#include "engine/backends/web/web_clock.h"
#include "engine/platform/application.h"

namespace bb {
namespace {

struct Driver {
  std::function<bool()> frame;
  std::function<void()> finished;
  double nextFrame = -1;  // the grid of deadlines the game's frames keep to
  int frames = 0;
};

Driver& TheDriver() {
  static Driver driver;
  return driver;
}

// For the page (and its tests): how many frames ran, and when the first one was drawn.
EM_JS(void, TellPage, (int frames), {
  Module['framesRun'] = frames;
  if (!Module['firstFrameAt']) {
    Module['firstFrameAt'] = performance.now();
    // The canvas was made at the window's starting size; the page's layout gives it the size of the
    // browser's window, and SDL takes that size (and the view its letterbox) on a resize.
    window.dispatchEvent(new Event('resize'));
  }
});

// Called on each of the browser's animation frames. A hidden tab gets none, so play stands still
// there without any code of ours. A display faster than the target rate skips animation frames
// instead of running more game frames, as the desktop's limiter waits (some per-frame logic
// counts frames): game frames keep to a grid of deadlines one period apart, so a 144 Hz display
// still gives 60 a second, not every other one (72).
void OnAnimationFrame(void*) {
  Driver& d = TheDriver();
  double now = WebClock::NowSeconds();
  double period = 1.0 / (Application::targetFrameRate > 0 ? Application::targetFrameRate : 60);
  // The first frame, or one after a stall (a hidden tab): a new grid from now.
  if (d.nextFrame < 0 || now - d.nextFrame > period) d.nextFrame = now;
  // A quarter period of slack: a 60 Hz display whose frames come a hair early runs every one.
  if (now < d.nextFrame - period * 0.25) return;
  d.nextFrame += period;
  if (d.frame()) {
    TellPage(++d.frames);
    return;
  }
  emscripten_cancel_main_loop();
  if (d.finished) d.finished();
}

}  // namespace

void DriveFrames(std::function<bool()> frame, std::function<void()> finished) {
  Driver& d = TheDriver();
  d.frame = std::move(frame);
  d.finished = std::move(finished);
  d.nextFrame = -1;
  // 0 frames a second: the browser's animation frames. Simulating the infinite loop leaves the
  // caller's stack in place, which is what lets `frame` keep using the caller's locals.
  emscripten_set_main_loop_arg(OnAnimationFrame, nullptr, 0, 1);
}

}  // namespace bb
