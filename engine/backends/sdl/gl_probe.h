#pragma once
// Asks the OpenGL driver what it is (GL_RENDERER), through a hidden window that is gone again
// before the game's own window opens.
#include <optional>
#include <string>

namespace bb {

// Nullopt when no OpenGL context can be made (no GL library, a display without GLX or EGL).
std::optional<std::string> ProbeGlRenderer();
// Whether the machine has a graphics device node (/dev/dri/card*, /dev/dri/renderD*, /dev/nvidia*).
bool GpuDevicePresent();

}  // namespace bb
