#include "game/flow/dialog_keys.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/flow/ui_manager.h"

namespace bb {
namespace {

bool Inside(const GameObject* object, const GameObject* panel) {
  for (const Transform* t = object ? object->transform : nullptr; t; t = t->parent())
    if (t->gameObject == panel) return true;
  return false;
}

}  // namespace

void DialogKeys::Start() {
  if (!ui) ui = GetComponent<UIManager>();
}

void DialogKeys::FocusFirstButton(GameObject* panel) {
  std::vector<Button*> buttons;
  panel->GetComponentsInChildren<Button>(buttons);
  for (Button* b : buttons)
    if (b->interactable && b->isActiveAndEnabled()) {
      b->Select();
      return;
    }
}

void DialogKeys::Update() {
  if (!ui) return;
  GameObject* open = ui->openPanel();
  if (open) {
    Button* focused = EventSystem::Get().currentSelected();
    if (_focusedPanel.get() != open || !focused || !Inside(focused->gameObject, open)) FocusFirstButton(open);
    _focusedPanel = open;
  } else {
    _focusedPanel = nullptr;
  }

  const bool back = Input::GetButtonDown(InputButton::Cancel);
  const bool pause = Input::GetButtonDown(InputButton::Pause);
  if (!open) {
    // Only a level that is up and running pauses: not while it loads, nor once it is over.
    const bool playing = ui->readyPanel && ui->readyPanel->activeInHierarchy() &&
                         ui->result() == UIManager::Result::Playing;
    if (pause && playing) ui->Pause();
    return;
  }
  if (open == ui->pausePanel) {
    if (pause || back) ui->Resume();
  } else if (open == ui->retrievePanel || open == ui->rewardePanel) {
    if (back) ui->CloseRetrive();
  } else if (back) {
    ui->QuitToHome();
  }
}

BB_REGISTER_TYPES { TypeRegistry::Component<DialogKeys>("DialogKeys").Field("ui", &DialogKeys::ui); }

}  // namespace bb
