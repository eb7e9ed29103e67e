#pragma once
// The virtual input layer: named axes and buttons that game code reads, fed by drivers (keyboard,
// game controllers, on-screen controls, the script player).
//
// Two sides:
//  - Readers (game and UI code) see a state latched once per frame by BeginFrame(): an axis value,
//    whether a button is held, went down this frame, or came up this frame. It does not change
//    while the frame's code runs, so every reader in a frame agrees.
//  - Drivers write whenever their events arrive, each into its own source slot (AddSource). Sources
//    are combined when latched: an axis takes the value of largest magnitude over all sources (a
//    tie keeps the earlier source), a button is held while any source holds it. Releasing a key
//    thus never cancels the same button held on a pad.
//
// Edges are never lost between frames: a button pressed and released before the next BeginFrame is
// seen down (and held) for one frame and up the frame after. Likewise a release and re-press while
// held shows up one frame, then down again. There is at most one edge a frame, so a burst of
// several taps between two latches collapses into one.
//
// Unknown names read 0 / false and log one warning per name, so a typo in data shows up in the log
// without stopping the game. Main thread only.
#include <array>
#include <string>
#include <string_view>

#include "engine/input/input_names.h"

namespace bb {

// A driver's handle into the layer. The default value is the shared default source.
struct InputSource {
  int id = 0;
  friend bool operator==(InputSource, InputSource) = default;
};

// The latched state of one frame; what a recorder writes out.
struct InputSnapshot {
  std::array<float, kInputAxisCount> axes{};
  std::array<bool, kInputButtonCount> buttons{};
  friend bool operator==(const InputSnapshot&, const InputSnapshot&) = default;
};

class Input {
 public:
  // --- Readers: the state latched by the last BeginFrame().

  // No smoothing yet: GetAxis is the same as GetAxisRaw. Kept apart so that a later smoothing of
  // keyboard steps does not change the callers that must see the raw value.
  static float GetAxis(const std::string& name);
  static float GetAxisRaw(const std::string& name);
  static bool GetButton(const std::string& name);      // held this frame
  static bool GetButtonDown(const std::string& name);  // went down this frame
  static bool GetButtonUp(const std::string& name);    // came up this frame

  static float GetAxis(InputAxis axis);
  static float GetAxisRaw(InputAxis axis);
  static bool GetButton(InputButton button);
  static bool GetButtonDown(InputButton button);
  static bool GetButtonUp(InputButton button);

  static const InputSnapshot& Latched();

  // --- Drivers.

  // Registers a driver by name ("keyboard", "pad", "touch", "script"...). Asking again for a name
  // already registered returns the same source. Sources live as long as the process (Reset keeps
  // them), so a driver may keep its handle.
  static InputSource AddSource(std::string_view name);
  static InputSource DefaultSource() { return {}; }

  // Values are clamped to -1..1 (NaN reads as 0). Unknown names return false and warn once.
  static bool SetAxis(InputSource source, std::string_view name, float value);
  static bool SetButton(InputSource source, std::string_view name, bool held);
  static void SetAxis(InputSource source, InputAxis axis, float value);
  static void SetButton(InputSource source, InputButton button, bool held);
  // The default source, for simple drivers and tests.
  static bool SetAxis(std::string_view name, float value) { return SetAxis({}, name, value); }
  static bool SetButton(std::string_view name, bool held) { return SetButton({}, name, held); }

  // Lets go of everything a source holds (a pad unplugged, the on-screen controls hidden); releases
  // still produce their up edges.
  static void ReleaseSource(InputSource source);

  // --- The main loop.

  // Once per frame, before any game code: latches the drivers' state and computes the edges.
  static void BeginFrame();

  // Back to nothing held, no edges, no pending presses, warnings forgotten; registered sources
  // stay. For tests and scene restarts.
  static void Reset();
};

}  // namespace bb
