/*
 * Subscribes to the SDL event pump for the object's lifetime, turning SDL_QUIT into
 * Application::Quit.
 */
#include "engine/input/devices/window_events.h"

#include <SDL.h>

#include "engine/backends/sdl/sdl_events.h"
#include "engine/input/devices/pointer_events.h"
#include "engine/platform/application.h"

namespace bb {

WindowEvents::WindowEvents(VideoOutput& window) {
  // The handler keeps this pointer, so the window must outlive the object.
  VideoOutput* w = &window;
  _handler = SdlEvents::AddHandler([w](const SDL_Event& e) {
    if (e.type == SDL_QUIT) Application::Quit();
    ForwardPointerEvent(e, *w);
  });
}

WindowEvents::~WindowEvents() { SdlEvents::RemoveHandler(_handler); }

}  // namespace bb
