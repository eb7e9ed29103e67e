#pragma once
// One run of the game, owned by one object: whatever it opened (SDL, the log, the preferences and
// settings, the window, sound, the engine systems it registered) its destructor closes, however
// far the run got. Every way out of a run is then the same, and the process is left as it was
// found (tests run the game many times in one process; a failed start must not leave a frame loop
// registered that no longer exists).
// The frames are driven from outside, one `Frame()` at a time: the desktop loop calls it until it
// says the run is over; a backend paced by someone else's frames (a browser's) calls it from its
// own callback.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/backends/media_session.h"
#include "engine/input/devices/window_events.h"
#include "engine/platform/float_mode.h"
#include "game/boot/frame_loop.h"
#include "game/core/launch_options.h"

namespace bb {

class MixerDevice;
class VideoOutput;

class GameRun {
 public:
  // `measureFrame`, when given, says how long each frame lasted instead of the window's clock or
  // a headless run's 1/60 s (tests of timing).
  GameRun(const LaunchOptions& options, std::function<double()> measureFrame);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Opens what the run needs and loads its first scene. 0 when frames can follow; otherwise the
  // process exit status, with the reason on stderr (a first scene that does not load is not
  // such a failure: the run goes straight to `Finish`, which reports it).
  int Open();
  // One pass of the loop (no frame while the window is hidden). False once the run is over: its
  // frames done, a quit asked for, or nothing to run.
  bool Frame();
  // After the last frame: the screenshot, the recording closed, the report printed. Returns the
  // process exit status.
  int Finish();

 private:
  void Close();

  FlushDenormals _denormals;  // the same float mode for every run and its replays
  MediaSession _media;
  LaunchOptions _o;
  std::function<double()> _measureFrame;
  FrameLoop _loop;
  int _status = 0;
  int _framesRun = 0;
  bool _storesOpen = false;
  bool _systemsAdded = false;
  bool _reportAdded = false;
  std::optional<WindowEvents> _windowEvents;
  std::unique_ptr<VideoOutput> _window;
  std::unique_ptr<VideoOutput> _offscreen;
  std::unique_ptr<MixerDevice> _audio;
};

}  // namespace bb
