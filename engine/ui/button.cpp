#include "engine/ui/button.h"

namespace bb {

void Button::OnDisable() { _pressed = false; }
void Button::Select() {}
bool Button::isSelected() const { return false; }
void Button::Press() { onClick.Invoke(); }
void Button::_SetPressed(bool pressed) { _pressed = pressed; }
void Button::_ApplyTint() {}

}  // namespace bb
