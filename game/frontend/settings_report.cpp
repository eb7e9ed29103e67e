// `--print-state` keys for the screens around play: `settings` (the panel and what is stored),
// `focus` (the button the keyboard and the pad act on) and `levelItems` (the level panel's page as
// it is drawn: each level open or locked, and the stars its picture shows).
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/run_report.h"
#include "engine/input/devices/touch_presence.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "game/core/boot_hooks.h"
#include "game/frontend/home_manager.h"
#include "game/frontend/level_panel.h"
#include "game/frontend/settings_panel.h"

namespace bb {
namespace {

nlohmann::json SettingsState() {
  const Settings& s = SettingsStore::Get();
  SettingsPanel* panel = SettingsPanel::Instance();
  return {{"open", panel != nullptr},
          {"row", panel ? nlohmann::json(panel->selected()) : nlohmann::json()},
          {"fullscreen", s.fullscreen},
          {"music", s.musicVolume},
          {"effects", s.effectsVolume},
          {"renderer", s.renderer}};
}

nlohmann::json FocusState() {
  Button* b = EventSystem::Get().currentSelected();
  return b ? nlohmann::json(b->gameObject->name) : nlohmann::json();
}

nlohmann::json LevelItems() {
  HomeManager* home = HomeManager::Instance();
  if (!home || !home->levelPanel || !home->levelPanel->activeInHierarchy()) return nullptr;
  LevelPanel* levels = home->levelPanel->GetComponent<LevelPanel>();
  if (!levels) return nullptr;
  nlohmann::json items = nlohmann::json::array();
  for (size_t k = 0; k < levels->_itemList.size(); ++k) {
    GameObject* item = levels->_itemList[k];
    Image* back = item ? item->GetComponent<Image>() : nullptr;
    int stars = 0;
    if (Transform* t = item ? item->transform->Find("Star") : nullptr)
      if (Image* star = t->gameObject->GetComponent<Image>(); star && star->isActiveAndEnabled())
        for (size_t s = 0; s < levels->starBg.size(); ++s)
          if (star->sprite && star->sprite == levels->starBg[s]) stars = int(s) + 1;
    items.push_back({{"level", levels->LevelOfItem(int(k))},
                     {"open", back && back->sprite != levels->lockBg},
                     {"stars", stars}});
  }
  return items;
}

void ReportBoot(const LaunchOptions&) {
  RunReport::Add("settings", SettingsState);
  RunReport::Add("focus", FocusState);
  RunReport::Add("touchControls", [] { return TouchPresence::shown() ? "shown" : "hidden"; });
  RunReport::Add("levelItems", LevelItems);
}

[[maybe_unused]] const bool kRegistered = (AddBootHook(&ReportBoot), true);

}  // namespace
}  // namespace bb
