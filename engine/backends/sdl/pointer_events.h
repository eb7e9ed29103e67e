#pragma once
// Hands the window's mouse and touch events to the interface's event system, in output pixels.
union SDL_Event;

namespace bb {

class VideoOutput;

// True when the event was a pointer event (and has been queued).
bool ForwardPointerEvent(const SDL_Event& event, VideoOutput& output);

}  // namespace bb
