#pragma once
// What a run's window says apart from its keys and its state: closing it asks the game to quit,
// and its mouse and touch presses reach whoever takes pointer presses (pointer_events.h). Heard
// while the object lives.
namespace bb {

class VideoOutput;

class WindowEvents {
 public:
  explicit WindowEvents(VideoOutput& window);
  ~WindowEvents();
  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;

 private:
  int _handler = 0;
};

}  // namespace bb
