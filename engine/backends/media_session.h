#pragma once
// The media library (windows, events, sound, controllers) for one run of the game: started by
// the run's owner before anything else and stopped after everything else, and what the run asks
// of it before a window exists.
#include <string>

namespace bb {

class VideoOutput;

class MediaSession {
 public:
  MediaSession() = default;
  ~MediaSession() { Stop(); }
  MediaSession(const MediaSession&) = delete;
  MediaSession& operator=(const MediaSession&) = delete;

  // Starts the library with its events only (timers, and controllers later); video starts with
  // the first window. False when it cannot; `error`, when given, then says why.
  bool Start(std::string* error);
  // Shuts the library down, if this session started it; every window, sound and controller it
  // served must be closed first.
  void Stop();

 private:
  bool _started = false;
};

// The folder the program was started from ("" when the system cannot tell), where an installed
// or unpacked game looks for its content.
std::string ProgramFolder();

// The name of the renderer that draws into `output` ("none" when there is none), for the log.
std::string RendererName(VideoOutput* output);

// Gives the window `output` shows the picture in the PNG `file` as its icon. False when there is
// no window or the picture cannot be read; `error`, when given, then says why ("<file>: ...")
// for a picture that cannot be read and stays empty when there is no window.
bool SetWindowIcon(VideoOutput* output, const std::string& file, std::string* error);

}  // namespace bb
