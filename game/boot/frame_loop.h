#pragma once
// What the frame loop does around each frame, apart from running it: scripted input or a replay
// and the recording of the run, each frame's duration (paced in a window, exact headless, as
// recorded in a replay), and the window's idle and focus. The input part runs as the first engine
// system of each frame, before any game code.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/backends/window_watch.h"
#include "engine/core/runtime.h"
#include "engine/input/input_recorder.h"
#include "engine/input/input_script.h"
#include "engine/platform/frame_limiter.h"
#include "game/boot/frame_timing.h"
#include "game/core/launch_options.h"

namespace bb {

class VideoOutput;

class FrameLoop : public EngineSystem {
 public:
  FrameLoop();
  ~FrameLoop() override;

  // Reads the script or recording `o` names (a replay fills in what its header gives and the
  // command line leaves open) and starts the recording. False with the exit `status` when it
  // cannot; `error`, when given, then says why.
  bool Prepare(LaunchOptions& o, std::string* error, int& status);
  // Once the window is open (null headless): how frames are paced. `measure`, when given, stands in
  // for the window's clock (tests).
  void Start(VideoOutput* window, std::function<double()> measure);

  // Before frame `frame`: false while the window is hidden (it has slept; run no frame), else true
  // with the frame's unscaled duration, focus changes handed to the game and recorded.
  bool Next(int frame, double& dt);
  // After a frame: the recording goes to disk at least once a second.
  void FrameDone(int framesRun);
  // Closes the recording; false when it could not be written, with why in `error` when given.
  bool Finish(int framesRun, std::string* error);

  void BeginFrame() override;

 private:
  std::optional<InputScript> _script;
  std::unique_ptr<InputRecorder> _recorder;
  std::vector<std::string> _clicks;  // the script's Click lines of this frame
  bool _replay = false;
  int _inputFrame = 0;
  FrameLimiter _limiter;
  std::optional<FrameTiming> _timing;
  std::optional<WindowWatch> _watch;
  bool _scriptedFocus = false;
};

}  // namespace bb
