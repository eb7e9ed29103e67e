#pragma once
// Shows the HUD's on-screen buttons (the images under this object) only while the on-screen
// controls are up (engine/input/devices/touch_presence.h): hidden on a desktop until a finger
// touches the screen, hidden again once keys or a controller are used.
#include "engine/core/behaviour.h"

namespace bb {

class TouchControlsView : public Behaviour {
 public:
  void Start() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
  int _shown = -1;  // as last applied: -1 not yet, 0 hidden, 1 shown
};

}  // namespace bb
