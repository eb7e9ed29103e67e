#pragma once
// The window's mouse and touch events, in output pixels, for whoever takes pointer presses: the
// interface's event system registers itself as the receiver (it sits above input).
#include "engine/core/math.h"

union SDL_Event;

namespace bb {

class VideoOutput;

// A press (`down`) or release of pointer `pointerId` (0 the mouse, 1 and up the fingers).
using PointerReceiver = void (*)(Vector2 outputPixel, int pointerId, bool down);
void SetPointerReceiver(PointerReceiver receiver);

// True when the event was a pointer event (and has been handed on).
bool ForwardPointerEvent(const SDL_Event& event, VideoOutput& output);

}  // namespace bb
