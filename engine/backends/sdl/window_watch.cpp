/*
 * An SDL event handler turns window events into a kept focus change, which the frame loop collects
 * later, and into immediate redraw calls. The handler runs while events are pumped, so the loop
 * pumps before it asks for the focus change.
 */
#include "engine/backends/window_watch.h"

#include <SDL.h>

#include <utility>

#include "engine/backends/sdl/sdl_events.h"
#include "engine/backends/video_output.h"

namespace bb {

WindowWatch::WindowWatch(VideoOutput& window, std::function<void()> redraw)
    : _window(window), _redraw(std::move(redraw)) {
  _handler = SdlEvents::AddHandler([this](const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
      // A loss and a gain before the next TakeFocusChange leave just the later one.
      case SDL_WINDOWEVENT_FOCUS_LOST: _focus = false; break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: _focus = true; break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
        if (_redraw) _redraw();
        break;
      default: break;
    }
  });
}

// The handler captured this, so it must not outlive the object.
WindowWatch::~WindowWatch() { SdlEvents::RemoveHandler(_handler); }

void WindowWatch::Pump() { SdlEvents::Pump(); }

std::optional<bool> WindowWatch::TakeFocusChange() { return std::exchange(_focus, std::nullopt); }

bool WindowWatch::IdleWhileHidden(double seconds) {
  if (_window.visible()) return false;
  // Waits without taking the event: the next pump hands it on as usual.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000));
  return true;
}

}  // namespace bb
