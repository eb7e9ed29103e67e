#pragma once
// A clickable interface element. A click is a press and a release on the same button (mouse or
// touch, through the letterbox to canvas pixels), or "Submit" while it has the focus. Pressing
// tints the target graphic; a button that is not interactable ignores all of it and is greyed.
// A `focusMark` object (a ring drawn around the button) is shown while the button has the focus;
// a button without one gets the canvas's focus frame instead, unless `focusFrame` is off (a part
// of a larger control that marks the focus itself). One marker at a time, never two.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/button_clicked_event.h"

namespace bb {

class Image;

class Button : public Behaviour {
 public:
  bool interactable = true;
  Image* targetGraphic = nullptr;  // null: the Image on the same object
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  bool selectOnEnable = false;  // takes the focus when shown (the first button of a dialog)
  GameObject* focusMark = nullptr;  // shown only while this button has the focus
  bool focusFrame = true;           // the canvas's frame while focused, when there is no focusMark
  ButtonClickedEvent onClick;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Gives this button the keyboard/controller focus.
  void Select();
  bool isSelected() const;
  bool isPressed() const { return _pressed; }
  // Runs the click as if the player had clicked (does nothing when not interactable or inactive).
  void Press();

  // The event system's side.
  void _SetPressed(bool pressed);
  void _ApplyTint();

 private:
  bool _pressed = false;
};

}  // namespace bb
