/*
 * Fills one page of level buttons from the stored progress and starts the level chosen. The page
 * number turns item positions into level numbers, and each page change redraws the same items
 * through LoadLevelInfo. The stored "Level" decides what is open, both when drawing and again when
 * a button is pressed, while Update keeps the page indicator in step with the page fields.
 */
#include "game/frontend/level_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/platform/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/saturating.h"
#include "game/frontend/ad_mananger.h"

namespace bb {
namespace {

// Null when the child is not there or lacks the widget, so callers test the result before using
// it.
template <class T>
T* ChildWidget(GameObject* item, const char* name) {
  Transform* child = item->transform->Find(name);
  return child ? child->gameObject->GetComponent<T>() : nullptr;
}

}  // namespace

void LevelPanel::Start() {
  // A stored 0 becomes 1 before the first drawing, so that level 1 is open from the start.
  if (PlayerPrefs::GetInt("Level") == 0) PlayerPrefs::SetInt("Level", 1);
  LoadLevelInfo();
}

void LevelPanel::Update() {
  if (!pageText) return;
  std::string page = std::to_string(panelIndex + 1) + "/" + std::to_string(maxPanelIndex + 1);
  // The text is touched only when the page or the page count changed: index 0 with a last page of
  // 4 gives "1/5".
  if (page != _shownPage) pageText->text = _shownPage = page;
}

// Page numbers come from data: the sum is taken wide and saturated rather than left to overflow.
int LevelPanel::LevelOfItem(int k) const { return Saturate(int64_t{k} + 1 + int64_t{kLevelsPerPage} * panelIndex); }

void LevelPanel::LoadLevelInfo() {
  // Items are reused from page to page, so both the locked and the open branch must set the
  // picture and the enabled flags; otherwise the previous page's state would remain.
  const int unlocked = PlayerPrefs::GetInt("Level");
  for (int k = 0; k < static_cast<int>(_itemList.size()); ++k) {
    GameObject* item = _itemList[static_cast<size_t>(k)];
    if (!item) continue;
    const int n = LevelOfItem(k);
    Image* picture = item->GetComponent<Image>();
    Text* number = ChildWidget<Text>(item, "Text");
    Image* stars = ChildWidget<Image>(item, "Star");
    if (n > unlocked) {
      if (picture) picture->sprite = lockBg;
      if (number) number->SetEnabled(false);
      if (stars) stars->SetEnabled(false);
      continue;
    }
    if (picture) picture->sprite = openBg;
    if (number) {
      number->SetEnabled(true);
      number->text = std::to_string(n);
    }
    const int s = PlayerPrefs::GetInt("Star" + std::to_string(n));
    if (!stars) continue;
    // Counts below 1 stop here, which also keeps the index below from wrapping under zero. With 3
    // pictures, a stored 5 is cut to 3 and uses entry 2.
    if (s < 1 || starBg.empty()) {
      stars->SetEnabled(false);
    } else {
      // The store is not validated: a count above the pictures shows the most stars there are.
      const size_t entry = static_cast<size_t>(std::min<int64_t>(s, static_cast<int64_t>(starBg.size()))) - 1;
      stars->SetEnabled(true);
      stars->sprite = starBg[entry];
    }
  }
}

void LevelPanel::NextPanel() {
  // The bounds here and in PrePanel stop paging at the first and last page; a press at either end
  // redraws nothing.
  if (panelIndex < maxPanelIndex) {
    ++panelIndex;
    LoadLevelInfo();
  }
}

void LevelPanel::PrePanel() {
  if (panelIndex > 0) {
    --panelIndex;
    LoadLevelInfo();
  }
}

void LevelPanel::LoadLevel(int _index) {
  // `_index` counts from 1, unlike the k of LevelOfItem, so there is no + 1: button 3 on page
  // index 1 is 3 + 20 = 23.
  const int n = Saturate(int64_t{_index} + int64_t{kLevelsPerPage} * panelIndex);
  // A locked button can still be pressed; the press ends here, before anything is stored or
  // loaded.
  if (PlayerPrefs::GetInt("Level") < n) return;
  PlayerPrefs::SetInt("CurrentLevel", n);
  if (AdMananger* ads = AdMananger::Instance()) ads->Hide_Banner_Ad();
  SceneManager::LoadScene("Game");
}

Button* LevelPanel::DefaultFocus() const {
  const int unlocked = PlayerPrefs::GetInt("Level");
  Button* focus = nullptr;
  // Level numbers rise with k, so the last match is the highest open level that has a button.
  for (int k = 0; k < static_cast<int>(_itemList.size()); ++k)
    if (GameObject* item = _itemList[static_cast<size_t>(k)]; item && LevelOfItem(k) <= unlocked)
      if (Button* b = item->GetComponent<Button>()) focus = b;
  // On a fully locked page the first item takes the focus. The result is null if that item is
  // missing or has no button.
  if (!focus && !_itemList.empty() && _itemList.front()) focus = _itemList.front()->GetComponent<Button>();
  return focus;
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<LevelPanel>("LevelPanel")
      .Field("panelIndex", &LevelPanel::panelIndex)
      .Field("maxPanelIndex", &LevelPanel::maxPanelIndex)
      .Field("_itemList", &LevelPanel::_itemList)
      .Field("lockBg", &LevelPanel::lockBg)
      .Field("openBg", &LevelPanel::openBg)
      .Field("starBg", &LevelPanel::starBg)
      .Field("pageText", &LevelPanel::pageText)
      .Method("LoadLevelInfo", &LevelPanel::LoadLevelInfo)
      .Method("NextPanel", &LevelPanel::NextPanel)
      .Method("PrePanel", &LevelPanel::PrePanel)
      .Method("LoadLevel", &LevelPanel::LoadLevel);
}

}  // namespace bb
