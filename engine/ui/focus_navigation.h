#pragma once
// The keyboard and controller focus: the arrows, the D-pad or the stick move it between buttons,
// "Submit" presses the focused one (event_system.h), and a frame is drawn around it.
//
// Only buttons a pointer could reach take the focus: active, interactable, and the topmost thing
// at their own centre. A dialog shown over others thus hides the buttons under it from the
// navigation too, without any grouping in the data.
#include "engine/core/math.h"

namespace bb {

class Button;

class FocusNavigation {
 public:
  static bool Reachable(const Button* button);
  // The reachable button nearest to `from` in `direction` (a unit step such as (1, 0) = right,
  // (0, 1) = up), favouring buttons in line; null when there is none that way.
  static Button* FindInDirection(const Button* from, Vector2 direction);
  // The reachable button highest on the screen, leftmost among equals; null when none.
  static Button* FirstReachable();
  // The centre of a button in logical view pixels (y up).
  static Vector2 ViewCentre(const Button* button);

  // Once a frame, after input is latched: turns held directions into focus steps (a step on the
  // press, then repeats while held). Without a reachable focused button the arrows do nothing:
  // in play they walk; screens and dialogs give the focus when they open (selectOnEnable).
  static void Update(float unscaledDeltaTime);
  static void Reset();

  static constexpr float kRepeatDelay = 0.4f;     // seconds held before the first repeat
  static constexpr float kRepeatInterval = 0.15f;  // seconds between repeats
};

}  // namespace bb
