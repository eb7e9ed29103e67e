#pragma once
// The home screen: the coin balance, the sound switch, the level panel, the shop, the offer of a
// rewarded video for 25 coins, the one-time rate button worth 250 coins, the leaderboard, the
// settings, and quitting (Escape / Back on the bare home screen asks first). Escape / Back closes
// the open panel; Jump presses the focused button as Return does. Everything it shows is read from
// the preferences when needed.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace bb {

class Button;
class Image;
class LevelPanel;
class Sprite;
class Text;

class HomeManager : public Behaviour {
 public:
  static HomeManager* Instance() { return _instance.get(); }

  static constexpr int kVideoReward = 25;
  static constexpr int kRateReward = 250;

  GameObject* levelPanel = nullptr;
  GameObject* shopPanel = nullptr;
  GameObject* rewardVideo = nullptr;
  Image* soundImage = nullptr;
  Sprite* soundOn = nullptr;
  Sprite* soundOff = nullptr;
  GameObject* rate1 = nullptr;
  Text* coinText = nullptr;
  // The question asked before quitting, and the privacy panel (shown over everything).
  GameObject* quitPanel = nullptr;
  GameObject* policyPanel = nullptr;
  // Where the keyboard focus goes on each screen.
  Button* homeFocus = nullptr;
  Button* shopFocus = nullptr;
  Button* rewardFocus = nullptr;
  Button* quitFocus = nullptr;
  Button* policyFocus = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;

  void UpdateCoin();
  void ToggleSound();
  void ShowLevelPanel();
  void BackToHome();
  void OpenShop();
  void CloseShop();
  void ShowRewardVideo();
  void CloseRewardVideo();
  void PlayRewardVideo();
  void CompleteMethod(bool completed, const std::string& advertiser);
  void Rate();
  void QuitGame();
  void AskQuit();
  void CancelQuit();
  void ShowLeaderBoard();
  void OpenSettings();

  // What the settings button opens; until a settings panel installs itself, the button only says
  // so in the log.
  static void SetSettingsOpener(std::function<void()> opener);

  // The panel on top ("LeaderboardPanel", "LevelPanel", "ShopPanel"...), or empty on the bare
  // home screen; the privacy panel is not counted.
  std::string OpenPanelName() const;
  int page() const;  // the level panel's page, from 1

 private:
  void Open(GameObject* panel);
  void Close(GameObject* panel);
  void KeepFocus();
  bool OverlayShowing() const;
  LevelPanel* Levels() const;

  static inline Weak<HomeManager> _instance;
  std::vector<std::pair<GameObject*, Weak<Button>>> _openedFrom;
  Weak<Button> _lastFocus;
  Weak<Button> _overlayFrom;  // the button that opened the leaderboard, until it closes
};

}  // namespace bb
