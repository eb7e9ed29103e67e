#pragma once
// The key chord the window keeps for itself: Return (either one) with an Alt key held switches
// fullscreen, whatever the "Fullscreen" button is bound to, and does nothing else (the keyboard
// device never passes it on, so Alt+Return does not also read as "Submit"; a rebinding never takes it).
union SDL_Event;

namespace bb {

// Key downs and key ups alike.
bool IsFullscreenChord(const SDL_Event& e);

}  // namespace bb
