#include "game/boot/game_app.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/animation/animation_system.h"
#include "engine/audio/mixer_device.h"
#include "engine/backends/frame_driver.h"
#include "engine/backends/renderer_choice.h"
#include "engine/backends/sdl/sdl_events.h"
#include "engine/backends/video_output.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/run_report.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/devices/input_devices.h"
#include "engine/input/devices/pointer_events.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/platform/application.h"
#include "engine/platform/float_mode.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/text_escape.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "game/boot/frame_loop.h"
#include "game/boot/run_log.h"
#include "game/boot/version.h"
#include "game/core/boot_hooks.h"
#include "game/level/level_resume.h"

namespace bb {
namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

std::string RendererName(VideoOutput* out) {
  SDL_RendererInfo info;
  if (!out || !out->renderer() || SDL_GetRendererInfo(out->renderer(), &info) != 0) return "none";
  return info.name;
}

std::string FindContent(const std::string& given) {
  namespace fs = std::filesystem;
  if (!given.empty()) return given;
  if (fs::exists("content/ProjectSettings.json")) return "content";
  if (char* base = SDL_GetBasePath()) {
    std::string b = base;
    SDL_free(base);
    for (const char* up : {"content", "../content", "../../content", "../share/brickbound/content"})
      if (fs::exists(fs::path(b) / up / "ProjectSettings.json")) return (fs::path(b) / up).lexically_normal().string();
  }
  return "content";
}

// Closing the window ends the run; its keys are input buttons (window_keys.cpp).
void HandleWindowEvent(VideoOutput* /*window*/, const SDL_Event& e) {
  if (e.type == SDL_QUIT) Application::Quit();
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

int RunGame(const std::vector<std::string>& args) {
  LaunchOptions options;
  std::string error;
  if (!ParseLaunchOptions(args, options, error)) {
    std::fprintf(stderr, "brickbound: %s\n%s", error.c_str(), LaunchUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(LaunchUsage(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("brickbound %s\n", kGameVersion);
    return 0;
  }
  return RunGame(options);
}

int RunGame(const LaunchOptions& options) { return RunGame(options, nullptr); }

int RunGame(const LaunchOptions& given, std::function<double()> measureFrame) {
  namespace fs = std::filesystem;
  LaunchOptions o = given;
  FlushDenormals denormals;  // the same float mode for every run and its replays
  Application::ResetQuit();
  Application::SetDataPath(FindContent(o.data));
  if (!fs::exists(Resources::ContentPath("ProjectSettings.json"))) {
    std::fprintf(stderr, "brickbound: no game content in '%s' (give the content folder with --data)\n",
                 Application::dataPath().c_str());
    return 1;
  }
  // Events are always there (timers, controllers later); video only for a window.
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "brickbound: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }

  std::string prefsFile = o.prefs.empty() ? DefaultPrefsPath() : o.prefs;
  if (!o.prefs.empty()) {
    fs::path dir = fs::absolute(o.prefs).parent_path();
    Application::SetPersistentDataPath(dir.string());
  }
  // The log first, so that what the preferences say about their file reaches it too.
  StartRunLog(Application::persistentDataPath());
  // A level file played directly leaves the stored progress alone: its preferences live in memory.
  PlayerPrefs::Open(o.levelFile.empty() ? prefsFile : "");
  SettingsStore::Open(SettingsStore::DefaultPath());
  ApplyRendererSetting(SettingsStore::Get().renderer);  // before the window; --renderer still wins
  if (!ProjectSettings::Load(Resources::ContentPath("ProjectSettings.json"))) {
    std::fprintf(stderr, "brickbound: the project settings cannot be read\n");
    SDL_Quit();
    return 1;
  }
  Physics2D::Install();  // applies the project's physics settings
  Input::Reset();        // a second run in the same process starts with nothing held

  FrameLoop loop;
  std::string loopError;
  if (int failed = 0; !loop.Prepare(o, loopError, failed)) {
    std::fprintf(stderr, "brickbound: %s\n", loopError.c_str());
    PlayerPrefs::Close();
    Log::OpenFile("");
    SDL_Quit();
    return failed;
  }
  Random::InitState(o.seed);

  Runtime& rt = Runtime::Get();
  rt.AddSystem(&loop);
  rt.AddSystem(&EventSystem::Get());      // clicks and Submit, once input is latched
  rt.AddSystem(&AnimationSystem::Get());  // sprites are chosen before they are drawn
  RenderSystem& render = RenderSystem::Get();
  rt.AddSystem(&render);
  std::unique_ptr<MixerDevice> audio;
  auto removePresentation = [&] {
    rt.RemoveSystem(&EventSystem::Get());
    rt.RemoveSystem(&AnimationSystem::Get());
    EventSystem::Get().Reset();
    if (audio) rt.RemoveSystem(audio.get());
    AudioDevice::current = nullptr;
    audio.reset();
  };

  std::unique_ptr<VideoOutput> window;
  std::unique_ptr<VideoOutput> offscreen;
  int windowHandler = 0;
  if (!o.headless) {
    std::string error;
    window = CreateWindowOutput("Brickbound", kWindowWidth, kWindowHeight, o.renderer.value_or(PreferredRenderer()),
                                &error);
    if (!window) {
      std::fprintf(stderr, "brickbound: %s (use --headless to run without a display)\n", error.c_str());
      rt.RemoveSystem(&loop);
      rt.RemoveSystem(&render);
      removePresentation();
      SDL_Quit();
      return 1;
    }
    render.SetOutput(window.get());
    render.presentOnlyChanges = true;
    VideoOutput* w = window.get();
    windowHandler = SdlEvents::AddHandler([w](const SDL_Event& e) {
      HandleWindowEvent(w, e);
      ForwardPointerEvent(e, *w);
    });
    // Sound only with a window; without a device the game goes on silently.
    audio = MixerDevice::Open(&error);
    if (audio) {
      AudioDevice::current = audio.get();
      rt.AddSystem(audio.get());
    } else {
      Log::Warning(error + "; running without sound");
    }
    InputDevices::Install();  // keyboard, game controllers (starts SDL's controller subsystem), touch
  } else if (!o.screenshot.empty()) {
    std::string error;
    offscreen = CreateOffscreenOutput(kWindowWidth, kWindowHeight, &error);
    if (!offscreen) {
      std::fprintf(stderr, "brickbound: cannot draw offscreen: %s\n", error.c_str());
      return 1;
    }
  }

  Log::Info(RunHeader(RendererName(window ? window.get() : offscreen.get()), Application::dataPath()));

  int framesRun = 0;
  RunReport::Add("frames", [&] { return framesRun; });
  RunReport::Add("time", [] { return Time::time; });
  RunReport::Add("scene", [] { return SceneManager::GetActiveScene().name; });

  RunBootHooks(o);

  std::string scene = o.scene;
  LevelResume::Reset();
  if (o.level) {
    LevelResume::Choose(*o.level);
    if (!o.sceneGiven) scene = "Game";
  }
  if (!o.levelFile.empty() && !o.sceneGiven) scene = "Game";
  int status = 0;
  if (!SceneManager::LoadSceneNow(scene)) {
    std::fprintf(stderr, "brickbound: cannot load the scene '%s'\n", scene.c_str());
    status = 1;
  }

  loop.Start(window.get(), std::move(measureFrame));
  auto frame = [&] {
    if (status != 0 || (o.frames >= 0 && framesRun >= o.frames) || Application::quitRequested()) return false;
    double dt = 0;
    if (!loop.Next(framesRun, dt)) return true;  // hidden: no frame
    bool lastFrame = o.frames >= 0 && framesRun == o.frames - 1;
    if (offscreen && lastFrame) render.SetOutput(offscreen.get());
    rt.Frame(dt);
    PlayerPrefs::Flush();
    ++framesRun;
    loop.FrameDone(framesRun);
    return true;
  };
  // What follows the last frame; in a browser it runs from the page's last animation frame.
  auto finish = [&] {
    if (Application::exitCode() != 0) status = Application::exitCode();

    if (!o.screenshot.empty() && status == 0) {
      VideoOutput* out = window ? window.get() : offscreen.get();
      if (out && framesRun > 0) {
        if (window) render.Draw();  // read back a fresh frame, not the presented buffer
        std::string error;
        if (!out->SavePng(o.screenshot, &error)) {
          std::fprintf(stderr, "brickbound: cannot save the screenshot %s: %s\n", o.screenshot.c_str(), error.c_str());
          status = 1;
        }
      }
    }
    if (std::string error; !loop.Finish(framesRun, error)) {
      std::fprintf(stderr, "brickbound: %s\n", error.c_str());
      if (status == 0) status = 1;
    }
    if (o.printState) std::cout << RunReport::Collect().dump() << std::endl;

    if (windowHandler) SdlEvents::RemoveHandler(windowHandler);
    InputDevices::Uninstall();  // closes the pads while SDL is still up
    render.SetOutput(nullptr);
    render.presentOnlyChanges = false;
    rt.Reset();
    rt.RemoveSystem(&loop);
    rt.RemoveSystem(&render);
    removePresentation();  // after the reset: sources hand their channels back on destruction
    PlayerPrefs::Close();
    SettingsStore::Close();
    Log::OpenFile("");
    window.reset();
    offscreen.reset();
    SDL_Quit();
  };
  DriveFrames(frame, finish);
  return status;
}

}  // namespace bb
