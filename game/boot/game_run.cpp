#include "game/boot/game_run.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "engine/animation/animation_system.h"
#include "engine/audio/mixer_device.h"
#include "engine/backends/media_session.h"
#include "engine/backends/renderer_choice.h"
#include "engine/backends/video_output.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/run_report.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/devices/input_devices.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/text_escape.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "game/boot/run_log.h"
#include "game/core/boot_hooks.h"
#include "game/frontend/back_key.h"
#include "game/level/level_resume.h"

namespace bb {
namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

std::string FindContent(const std::string& given) {
  namespace fs = std::filesystem;
  if (!given.empty()) return given;
  if (fs::exists("content/ProjectSettings.json")) return "content";
  if (const std::string b = ProgramFolder(); !b.empty()) {
    for (const char* up : {"content", "../content", "../../content", "../share/brickbound/content"})
      if (fs::exists(fs::path(b) / up / "ProjectSettings.json")) return (fs::path(b) / up).lexically_normal().string();
  }
  return "content";
}

// The settings name the renderer ("" for the game's own choice); a name this build does not know
// (a file from another version) is left for the automatic choice, with a line saying so.
void ApplyRendererSetting(const std::string& name) {
  std::optional<RendererChoice> choice = name.empty() ? RendererChoice::Auto : ParseRendererChoice(name);
  if (!choice)
    Log::Warning(SettingsStore::filePath() + ": renderer '" + EscapeForLog(name) +
                 "' is not auto, gpu or software; choosing automatically");
  SetPreferredRenderer(choice.value_or(RendererChoice::Auto));
}

}  // namespace

GameRun::GameRun(const LaunchOptions& options, std::function<double()> measureFrame)
    : _o(options), _measureFrame(std::move(measureFrame)) {}

GameRun::~GameRun() { Close(); }

int GameRun::Open() {
  namespace fs = std::filesystem;
  Application::ResetQuit();
  Application::SetDataPath(FindContent(_o.data));
  if (!fs::exists(Resources::ContentPath("ProjectSettings.json"))) {
    std::fprintf(stderr, "brickbound: no game content in '%s' (give the content folder with --data)\n",
                 Application::dataPath().c_str());
    return 1;
  }
  // Events are always there (timers, controllers later); video only for a window.
  if (std::string error; !_media.Start(&error)) {
    std::fprintf(stderr, "brickbound: %s\n", error.c_str());
    return 1;
  }

  std::string prefsFile = _o.prefs.empty() ? DefaultPrefsPath() : _o.prefs;
  if (!_o.prefs.empty()) Application::SetPersistentDataPath(fs::absolute(_o.prefs).parent_path().string());
  // The log first, so that what the preferences say about their file reaches it too.
  StartRunLog(Application::persistentDataPath());
  _storesOpen = true;
  // A level file played directly leaves the stored progress alone: its preferences live in memory.
  PlayerPrefs::Open(_o.levelFile.empty() ? prefsFile : "");
  SettingsStore::Open(SettingsStore::DefaultPath());
  ApplyRendererSetting(SettingsStore::Get().renderer);  // before the window; --renderer still wins
  if (!ProjectSettings::Load(Resources::ContentPath("ProjectSettings.json"))) {
    std::fprintf(stderr, "brickbound: the project settings cannot be read\n");
    return 1;
  }
  Physics2D::Install();  // applies the project's physics settings
  Input::Reset();        // a second run in the same process starts with nothing held

  std::string loopError;
  if (int failed = 0; !_loop.Prepare(_o, &loopError, failed)) {
    std::fprintf(stderr, "brickbound: %s\n", loopError.c_str());
    return failed;
  }
  Random::InitState(_o.seed);

  Runtime& rt = Runtime::Get();
  RenderSystem& render = RenderSystem::Get();
  _systemsAdded = true;
  rt.AddSystem(&_loop);
  rt.AddSystem(&EventSystem::Get());      // clicks and Submit, once input is latched
  rt.AddSystem(&AnimationSystem::Get());  // sprites are chosen before they are drawn
  rt.AddSystem(&render);

  if (!_o.headless) {
    std::string error;
    _window = CreateWindowOutput("Brickbound", kWindowWidth, kWindowHeight,
                                 _o.renderer.value_or(PreferredRenderer()), {Screen::width(), Screen::height()}, &error);
    if (!_window) {
      std::fprintf(stderr, "brickbound: %s (use --headless to run without a display)\n", error.c_str());
      return 1;
    }
    render.SetOutput(_window.get());
    render.presentOnlyChanges = true;
    // Closing the window ends the run; its keys are input buttons (window_keys.cpp).
    _windowEvents.emplace(*_window);
    // Sound only with a window; without a device the game goes on silently.
    _audio = MixerDevice::Open(&error);
    if (_audio) {
      AudioDevice::current = _audio.get();
      rt.AddSystem(_audio.get());
    } else {
      Log::Warning(error + "; running without sound");
    }
    InputDevices::Install();  // keyboard, game controllers (starts SDL's controller subsystem), touch
  } else if (!_o.screenshot.empty()) {
    std::string error;
    _offscreen = CreateOffscreenOutput(kWindowWidth, kWindowHeight, &error);
    if (!_offscreen) {
      std::fprintf(stderr, "brickbound: cannot draw offscreen: %s\n", error.c_str());
      return 1;
    }
  }

  Log::Info(RunHeader(RendererName(_window ? _window.get() : _offscreen.get()), Application::dataPath()));

  _reportAdded = true;
  RunReport::Add("frames", [this] { return _framesRun; });
  RunReport::Add("time", [] { return Time::time; });
  RunReport::Add("scene", [] { return SceneManager::GetActiveScene().name; });

  RunBootHooks(_o);

  std::string scene = _o.scene;
  LevelResume::Reset();
  if (_o.level) {
    LevelResume::Choose(*_o.level);
    if (!_o.sceneGiven) scene = "Game";
  }
  if (!_o.levelFile.empty() && !_o.sceneGiven) scene = "Game";
  if (!SceneManager::LoadSceneNow(scene)) {
    std::fprintf(stderr, "brickbound: cannot load the scene '%s'\n", scene.c_str());
    _status = 1;
  }
  _loop.Start(_window.get(), std::move(_measureFrame));
  return 0;
}

bool GameRun::Frame() {
  if (_status != 0 || (_o.frames >= 0 && _framesRun >= _o.frames) || Application::quitRequested()) return false;
  double dt = 0;
  if (!_loop.Next(_framesRun, dt)) return true;  // hidden: no frame
  bool lastFrame = _o.frames >= 0 && _framesRun == _o.frames - 1;
  if (_offscreen && lastFrame) RenderSystem::Get().SetOutput(_offscreen.get());
  Runtime::Get().Frame(dt);
  PlayerPrefs::Flush();
  ++_framesRun;
  _loop.FrameDone(_framesRun);
  return true;
}

int GameRun::Finish() {
  if (Application::exitCode() != 0) _status = Application::exitCode();
  if (!_o.screenshot.empty() && _status == 0) {
    VideoOutput* out = _window ? _window.get() : _offscreen.get();
    if (out && _framesRun > 0) {
      if (_window) RenderSystem::Get().Draw();  // read back a fresh frame, not the presented buffer
      std::string error;
      if (!out->SavePng(_o.screenshot, &error)) {
        std::fprintf(stderr, "brickbound: cannot save the screenshot %s: %s\n", _o.screenshot.c_str(),
                     error.c_str());
        _status = 1;
      }
    }
  }
  if (std::string error; !_loop.Finish(_framesRun, &error)) {
    std::fprintf(stderr, "brickbound: %s\n", error.c_str());
    if (_status == 0) _status = 1;
  }
  if (_o.printState) std::cout << RunReport::Collect().dump() << std::endl;
  return _status;
}

// In the reverse order of opening; each step only for what was opened.
void GameRun::Close() {
  Runtime& rt = Runtime::Get();
  RenderSystem& render = RenderSystem::Get();
  _windowEvents.reset();
  if (_systemsAdded) {
    InputDevices::Uninstall();  // closes the pads while SDL is still up
    render.SetOutput(nullptr);
    render.presentOnlyChanges = false;
    rt.Reset();
    rt.RemoveSystem(&_loop);
    rt.RemoveSystem(&render);
    rt.RemoveSystem(&EventSystem::Get());
    rt.RemoveSystem(&AnimationSystem::Get());
    EventSystem::Get().Reset();
    // After the reset: sources hand their channels back on destruction.
    if (_audio) rt.RemoveSystem(_audio.get());
    AudioDevice::current = nullptr;
    _audio.reset();
    _systemsAdded = false;
  }
  // The report outlives the run: its frame count no longer reads this object.
  if (_reportAdded) RunReport::Add("frames", [n = _framesRun] { return n; });
  _reportAdded = false;
  if (_storesOpen) {
    PlayerPrefs::Close();
    SettingsStore::Close();
    Log::OpenFile("");
    _storesOpen = false;
  }
  // The next run in this process starts afresh: its frames count from 0 again, and it chooses its
  // own level.
  BackKey::Forget();
  LevelResume::Reset();
  _window.reset();
  _offscreen.reset();
  _media.Stop();
}

}  // namespace bb
