#pragma once
// Level selection, twenty levels to a page: item k of `_itemList` (from 0) stands for level
// k + 1 + 20 x `panelIndex`. Levels above "Level" show the lock picture; open ones their number
// and the stars of their last clear. Choosing an open level stores it as "CurrentLevel" and starts
// the "Game" scene.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace bb {

class Button;
class Sprite;
class Text;

class LevelPanel : public Behaviour {
 public:
  static constexpr int kLevelsPerPage = 20;

  int panelIndex = 0;     // the page shown, from 0
  int maxPanelIndex = 4;  // the last page
  std::vector<GameObject*> _itemList;  // twenty buttons, each with children "Text" and "Star"
  Sprite* lockBg = nullptr;
  Sprite* openBg = nullptr;
  std::vector<Sprite*> starBg;  // entry s - 1 pictures s stars
  Text* pageText = nullptr;     // the page indicator, "2/5"

  void Start() override;
  void Update() override;

  void LoadLevelInfo();
  void NextPanel();
  void PrePanel();
  // `_index` is the button's position on the page, from 1.
  void LoadLevel(int _index);

  // The level an item stands for on the page shown.
  int LevelOfItem(int k) const;
  // Where the keyboard focus goes when the panel opens: the highest open level of the page.
  Button* DefaultFocus() const;

 private:
  std::string _shownPage;
};

}  // namespace bb
