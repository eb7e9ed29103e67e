#pragma once
// The level's dialogs on the keyboard and the controller: Escape / Start pauses and resumes, the
// back key (Escape, Backspace, pad B) takes each dialog's way out, and a dialog that opens gives
// its first button the focus so that the arrows / D-pad and confirm work at once.
//   pause: back resumes;  continue offers: back declines (game over);
//   game over and level clear: back goes home.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace bb {

class UIManager;

class DialogKeys : public Behaviour {
 public:
  UIManager* ui = nullptr;  // null: the one on the same object

  void Start() override;
  void Update() override;

 private:
  void FocusFirstButton(GameObject* panel);
  Weak<GameObject> _focusedPanel;  // the dialog whose first button got the focus last
};

}  // namespace bb
