/*
 * Turns a button's state into what the player sees and runs its click. The event system owns the
 * focus and reports presses through _SetPressed(); _ApplyTint() derives the tint and focus mark
 * from that state, both on such changes and once per Update().
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace bb {

void Button::OnEnable() {
  if (selectOnEnable) Select();
  _ApplyTint();
}

void Button::OnDisable() {
  // A button hidden while held must not come back looking pressed. The tint is set to white
  // directly, because _ApplyTint() would choose one of the state colours.
  _pressed = false;
  if (focusMark && focusMark->activeSelf()) focusMark->SetActive(false);
  if (Image* img = targetGraphic ? targetGraphic : GetComponent<Image>()) img->_stateTint = Color::white();
}

// Picks up fields changed directly, such as interactable, which have no setter to refresh the
// tint.
void Button::Update() { _ApplyTint(); }

void Button::Select() { EventSystem::Get().SetSelectedGameObject(gameObject); }

bool Button::isSelected() const { return EventSystem::Get().currentSelected() == this; }

void Button::Press() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

void Button::_SetPressed(bool pressed) {
  _pressed = pressed;
  _ApplyTint();
}

void Button::_ApplyTint() {
  if (focusMark) {
    const bool show = interactable && isActiveAndEnabled() && isSelected();
    if (focusMark->activeSelf() != show) focusMark->SetActive(show);
  }
  Image* img = targetGraphic ? targetGraphic : GetComponent<Image>();
  if (!img) return;
  // The first match wins: a focused button that is held shows pressedColor, and a disabled one
  // shows disabledColor even with the focus.
  img->_stateTint = !interactable ? disabledColor : _pressed ? pressedColor : isSelected() ? selectedColor : normalColor;
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("selectedColor", &Button::selectedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("selectOnEnable", &Button::selectOnEnable)
      .Field("focusMark", &Button::focusMark)
      .Field("focusFrame", &Button::focusFrame)
      .Field("onClick", &Button::onClick)
      .Method("Press", &Button::Press)
      .Method("Select", &Button::Select);
}

}  // namespace bb
