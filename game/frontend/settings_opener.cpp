#include "game/frontend/settings_opener.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/core/boot_hooks.h"
#include "game/frontend/home_manager.h"
#include "game/frontend/settings_panel.h"

namespace bb {
namespace {

void OpenReturningTo(Button* from) {
  Weak<Button> back = from;
  SettingsPanel::Open([back] {
    // The panel is still drawn until the end of the frame, so the button cannot be "reachable"
    // yet; it only has to be there and usable.
    if (Button* b = back.get(); b && b->interactable && b->isActiveAndEnabled())
      EventSystem::Get().SetSelectedGameObject(b->gameObject);
  });
}

void InstallHomeOpener(const LaunchOptions&) { HomeManager::SetSettingsOpener(&OpenSettingsFromFocus); }

[[maybe_unused]] const bool kRegistered = (AddBootHook(&InstallHomeOpener), true);

}  // namespace

void OpenSettingsFromFocus() { OpenReturningTo(EventSystem::Get().currentSelected()); }

void SettingsOpener::Open() { OpenReturningTo(GetComponent<Button>()); }

BB_REGISTER_TYPES { TypeRegistry::Component<SettingsOpener>("SettingsOpener").Method("Open", &SettingsOpener::Open); }

}  // namespace bb
