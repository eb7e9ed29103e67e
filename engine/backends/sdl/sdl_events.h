#pragma once
// The window's event pump: input devices and the UI register handlers; the frame loop pumps once
// per frame before anything else runs.
#include <functional>

union SDL_Event;

namespace bb {

class SdlEvents {
 public:
  using Handler = std::function<void(const SDL_Event&)>;
  // Returns an id for RemoveHandler.
  static int AddHandler(Handler handler);
  static void RemoveHandler(int id);
  // Delivers every pending event to every handler, in the order they were added.
  static void Pump();
  static void Dispatch(const SDL_Event& e);  // tests feed synthetic events through this
};

}  // namespace bb
