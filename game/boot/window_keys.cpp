// The window's own buttons, read from the virtual input layer like any other so they can be
// rebound and scripted: "Fullscreen" switches a window (a headless run has none to switch) and
// "DebugView" draws the rays and colliders over the frame.
#include <string>

#include "engine/backends/video_output.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/render/render_system.h"
#include "game/core/boot_hooks.h"

namespace bb {
namespace {

class WindowKeys : public EngineSystem {
 public:
  bool windowed = false;
  void BeginFrame() override {
    // The output of the moment: the run's window goes before the run does.
    VideoOutput* window = windowed ? RenderSystem::Get().output() : nullptr;
    if (window && Input::GetButtonDown(InputButton::Fullscreen)) {
      window->ToggleFullscreen();
      int w = 0, h = 0;
      window->OutputSize(w, h);
      Log::Info(std::string("Window: ") + (window->IsFullscreen() ? "fullscreen" : "windowed") + ", drawing " +
                std::to_string(w) + " x " + std::to_string(h));
    }
    if (Input::GetButtonDown(InputButton::DebugView)) RenderSystem::Get().debugView = !RenderSystem::Get().debugView;
  }
};

WindowKeys keys;

void WindowKeysBoot(const LaunchOptions&) {
  Runtime::Get().RemoveSystem(&keys);
  Runtime::Get().AddSystem(&keys);
  // Only a windowed run has drawn to its output before the first frame: a headless screenshot's
  // surface is given only for the last one.
  keys.windowed = RenderSystem::Get().output() != nullptr;
}

[[maybe_unused]] const bool kRegistered = (AddBootHook(&WindowKeysBoot), true);

}  // namespace
}  // namespace bb
