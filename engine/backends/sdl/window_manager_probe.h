#pragma once
// Whether a window manager is there to carry out a fullscreen request. On X11 the request is a
// message to the window manager; with none running (a bare X server, a kiosk, a test display)
// nothing resizes the window while SDL already reports the new size, and the game would draw for
// a size the window does not have.
struct SDL_Window;

namespace bb {

// False only when the window is on X11 and the root window names no EWMH window manager; true for
// every other video driver and whenever it cannot be told.
bool HasWindowManager(SDL_Window* window);

}  // namespace bb
