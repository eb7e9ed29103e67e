#pragma once
// The window's state as the frame loop cares about it: whether anything can be seen (a minimised
// or hidden window is not drawn, and the loop sleeps until it comes back), when it must be drawn
// again whatever the picture (uncovered, resized), and the focus changes the loop hands to the game
// at the start of the next frame.
#include <functional>
#include <optional>

namespace bb {

class VideoOutput;

class WindowWatch {
 public:
  // `redraw` is called, while events are pumped, each time what the window showed was lost.
  WindowWatch(VideoOutput& window, std::function<void()> redraw);
  ~WindowWatch();
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  // Takes the system's pending events and hands each to every handler (this watch, the input
  // devices, the window's own): once a frame, before anything else runs.
  void Pump();
  // The last focus change since the previous call, if any.
  std::optional<bool> TakeFocusChange();
  // While nothing can be seen: waits for the window's next event (at most `seconds`) and returns
  // true, so the loop runs no frame; false at once when the window can be seen.
  bool IdleWhileHidden(double seconds = 0.25);

 private:
  VideoOutput& _window;
  std::function<void()> _redraw;
  int _handler = 0;
  std::optional<bool> _focus;
};

}  // namespace bb
