#pragma once
// The window's state as the frame loop cares about it: whether anything can be seen (a minimised
// or hidden window is not drawn, and the loop sleeps until it comes back), when it must be drawn
// again whatever the picture (uncovered, resized), and the focus changes the loop hands to the game
// at the start of the next frame.
#include <optional>

union SDL_Event;

namespace bb {

class VideoOutput;

class WindowWatch {
 public:
  explicit WindowWatch(VideoOutput& window);
  ~WindowWatch();
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  // The last focus change since the previous call, if any.
  std::optional<bool> TakeFocusChange();
  // While nothing can be seen: waits for the window's next event (at most `seconds`) and returns
  // true, so the loop runs no frame; false at once when the window can be seen.
  bool IdleWhileHidden(double seconds = 0.25);

  void Handle(const SDL_Event& e);

 private:
  VideoOutput& _window;
  int _handler = 0;
  std::optional<bool> _focus;
};

}  // namespace bb
