#pragma once
// Whether the on-screen controls are up. They cover the bottom of the view, where pits, spikes
// and enemies are, so a desktop player does not get them: they come up when a finger touches the
// screen and go again once a key or a controller is used, unless `always` keeps them up (a
// setting, for a touch screen that also has a keyboard).
union SDL_Event;

namespace bb {

class TouchPresence {
 public:
  // Finger downs show the controls; key downs (not repeats) and controller buttons or pushed
  // sticks hide them. The mouse changes nothing.
  static void Handle(const SDL_Event& e);
  static bool shown();
  static void SetAlways(bool always);
  static bool always();
  // Hidden, not forced (tests; a fresh run).
  static void Reset();
};

}  // namespace bb
