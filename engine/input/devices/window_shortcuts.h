#pragma once
// The keys the window keeps for itself. A key combination that toggles fullscreen does nothing
// else: the keyboard device never passes it on, so Alt+Return does not also read as "Submit".
union SDL_Event;

namespace bb {

// F11, or Return (either one) with an Alt key held; key downs and key ups alike.
bool IsFullscreenShortcut(const SDL_Event& e);

}  // namespace bb
