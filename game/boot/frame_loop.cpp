/*
 * Decides for each frame whether it runs, how long it lasts and what input it sees, from a live
 * window, a script or a replay, and records the same facts when asked. Prepare loads the script
 * and opens the recorder; Start then builds the timing that Next dereferences, so Next must not
 * run before it.
 */
#include "game/boot/frame_loop.h"

#include "engine/ui/event_system.h"

#include "engine/backends/video_output.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/frame_clock.h"
#include "engine/render/render_system.h"
#include "game/boot/focus_pause.h"
#include "game/boot/run_recording.h"

namespace bb {

FrameLoop::FrameLoop() : _limiter(SystemFrameClock(), 1.0 / 60.0) {}
FrameLoop::~FrameLoop() = default;

// A replay file takes precedence over an input script. On failure, status is 2 for an unreadable
// script and 1 for a recording that cannot be opened.
bool FrameLoop::Prepare(LaunchOptions& o, std::string* error, int& status) {
  _replay = !o.replay.empty();
  std::string inputFile = _replay ? o.replay : o.input;
  if (!inputFile.empty()) {
    _script = InputScript::Load(inputFile, error);
    if (!_script) {
      status = 2;
      return false;
    }
  }
  std::string fingerprint;
  if (!o.record.empty() || (_script && _script->isRecording())) fingerprint = ContentFingerprint(Application::dataPath());
  if (_replay) {
    ApplyRunLine(*_script, o.replay, o);
    ApplyRecordingHeader(*_script, o);
    CheckRecordingOrigin(*_script, o.replay, fingerprint);
  }
  // Comes after the replay has changed `o`, so a recording made during a replay carries the
  // options actually in force.
  if (!o.record.empty()) {
    _recorder = std::make_unique<InputRecorder>(RecordingHeader(o, fingerprint));
    if (!_recorder->Open(o.record, error)) {
      status = 1;
      return false;
    }
  }
  return true;
}

void FrameLoop::Start(VideoOutput* window, std::function<double()> measure) {
  // Frames are paced by the display's vsync or the window's limiter; a headless run is not paced.
  if (window) {
    _limiter = FrameLimiter(SystemFrameClock(), 1.0 / 60.0, window->pacedByDisplay());
    // The lambda keeps `this`, so the loop must stay at one address from here on.
    if (!measure) measure = [this] { return _limiter.WaitForNextFrame(); };
    _watch.emplace(*window, [] { RenderSystem::Get().Invalidate(); });
  }
  // Points into _script, which must not be replaced while _timing uses it.
  const InputScript* durations = _script && (_replay || _script->hasDurations()) ? &*_script : nullptr;
  _timing.emplace(std::move(measure), durations);
  // A replay's focus changes are the recorded ones; the live window's would break it.
  _scriptedFocus = _script && (_replay || !window);
  ForgetFocusPause();
}

bool FrameLoop::Next(int frame, double& dt) {
  if (_watch) {
    // Some per-frame logic counts frames, so a faster display waits rather than running more.
    double period = 1.0 / (Application::targetFrameRate > 0 ? Application::targetFrameRate : 60);
    // A target of 0 or less falls back to 60; a target of 30 gives 1/30 second. Set on every pass,
    // so a change of target takes effect on the next one.
    _limiter.SetPeriod(period);
    _timing->SetPeriod(period);
    _watch->Pump();
    // False means no frame is due and `dt` is untouched. The recorder is still flushed, as
    // FrameDone may not come for a long while.
    if (_watch->IdleWhileHidden()) {
      _limiter.Restart();
      _timing->Restart();
      if (_recorder) _recorder->FlushIfDue(SystemFrameClock().Now(), frame);
      return false;
    }
  }
  std::optional<bool> focus = _scriptedFocus ? _script->FocusChange(frame)
                              : _watch       ? _watch->TakeFocusChange()
                                             : std::nullopt;
  if (focus) {
    WindowFocusChanged(*focus);
    if (_recorder) _recorder->RecordFocus(frame, *focus);
  }
  // Runs after the focus change is delivered, so it acts on this frame's focus state.
  KeepHeldWhileAway();
  dt = _timing->Next(frame);
  if (_recorder) _recorder->RecordDuration(frame, dt);
  return true;
}

void FrameLoop::FrameDone(int framesRun) {
  if (_recorder) _recorder->FlushIfDue(SystemFrameClock().Now(), framesRun);
}

// Without a recorder there is nothing to write, which counts as success.
bool FrameLoop::Finish(int framesRun, std::string* error) {
  _watch.reset();
  return !_recorder || _recorder->Finish(framesRun, error);
}

void FrameLoop::BeginFrame() {
  _clicks.clear();
  // Applied before Input::BeginFrame so that the script's input belongs to this frame. Apply and
  // Record use the same _inputFrame, which advances only at the end.
  if (_script) _script->Apply(_inputFrame, &_clicks);
  Input::BeginFrame();
  // A scripted click lands once the frame's input is latched, as a pointer's would.
  for (const std::string& name : _clicks) EventSystem::ClickByName(name);
  if (_recorder) _recorder->Record(_inputFrame);
  ++_inputFrame;
}

}  // namespace bb
