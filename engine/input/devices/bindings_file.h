#pragma once
// The bindings file: JSON the player may edit, read over the defaults entry by entry.
//
//   {
//     "keyboard": {
//       "axes":    { "Horizontal": { "negative": ["Left", "A"], "positive": ["Right", "D"] } },
//       "buttons": { "Jump": ["Space", "Z"], "Pause": "Escape" }
//     },
//     "controller": {
//       "deadZone": 0.25, "buttonThreshold": 0.5,
//       "axes":    { "Vertical": { "sticks": ["-lefty"], "negative": ["dpdown"], "positive": ["dpup"] } },
//       "buttons": { "Jump": ["a"], "Down": ["dpdown", "+lefty"] }
//     },
//     "touch": {
//       "jump": { "rect": [284, 6, 30, 30], "button": "Jump" },
//       "left": { "rect": [6, 6, 30, 30], "axis": "Horizontal", "value": -1 }
//     }
//   }
//
// Keys go by SDL's key names ("Left Shift", "Return", "A"), pad controls by SDL's game controller
// names: buttons ("a", "start", "dpup", ...) or axes ("leftx", "righttrigger", ...) with an optional
// sign. A list may be a single name; an empty list unbinds. Touch rectangles are [x, y, width,
// height] in logical view pixels, origin bottom-left. Keys starting with "_" are notes and skipped.
//
// Every entry the file gives and that can be read replaces the one below it; the rest stays.
// Whatever cannot be read is logged with the file and the entry ("keyboard.buttons.Jump") and
// keeps what was there, so a typo never leaves the player without a jump key, nor stops the game.
#include <string>
#include <string_view>

#include "engine/input/devices/bindings.h"

namespace bb {

// Reads `text` over `bindings`; `file` names it in log lines. Returns false when it is not a
// bindings file at all (then `bindings` is untouched).
bool ApplyBindingsText(std::string_view text, const std::string& file, Bindings& bindings);

// The same for a file; false too when it cannot be read.
bool ApplyBindingsFile(const std::string& path, Bindings& bindings);

// The defaults, then the shipped file, then the player's copy when there is one.
Bindings LoadBindings(const std::string& shippedFile, const std::string& userFile);

// The names the file uses: a key's ("Left Shift", "" for a key without one) and a pad control's
// ("a", "dpup", "+lefty"; "" for none).
std::string KeyName(SDL_Keycode key);
std::string PadControlName(const PadControl& control);

}  // namespace bb
