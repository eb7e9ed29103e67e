#pragma once
// The ways into the settings panel from the game's screens: the home screen's settings button
// (installed as HomeManager's opener at boot) and a SettingsOpener on any other button, such as
// the pause dialog's. Either way the focus goes back to the button that opened the panel when it
// closes, so the keyboard and the pad carry on where they were.
#include "engine/core/behaviour.h"

namespace bb {

// Opens the panel; on close the focus returns to the button focused now (the one just pressed).
void OpenSettingsFromFocus();

class SettingsOpener : public Behaviour {
 public:
  // Opens the panel; on close the focus returns to this object's button.
  void Open();
};

}  // namespace bb
