#include "game/flow/dialog_keys.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/ad_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/flow/ui_manager.h"
#include "game/frontend/back_key.h"
#include "game/frontend/settings_panel.h"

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
  // An ad or the settings over the level have the keys and the focus; the key that closes them
  // is theirs too (taken this frame), so it neither pauses nor resumes the level below.
  if (SettingsPanel::IsOpen()) return;
  if (AdLayer* ads = AdLayer::Current(); ads && ads->presenting()) return;
  GameObject* open = ui->openPanel();
  if (open) {
    Button* focused = EventSystem::Get().currentSelected();
    if (_focusedPanel.get() != open || !focused || !Inside(focused->gameObject, open)) FocusFirstButton(open);
    _focusedPanel = open;
  } else {
    _focusedPanel = nullptr;
  }

  bool back = Input::GetButtonDown(InputButton::Cancel);
  bool pause = Input::GetButtonDown(InputButton::Pause);
  // Taken here, so an ad the pause brings up does not close on the same key.
  if ((back || pause) && !BackKey::TakeBackOrPause()) back = pause = false;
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
