#pragma once
// The level's heads-up display and panels. This first part shows the loading panel while the
// level file loads, then the ready panel (the intro banner and the heart, coin and timer texts),
// and keeps the coin text up to date. The timer's countdown and the pause, continue, game-over
// and level-clear dialogs come with the level flow.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace bb {

class Image;
class Sprite;
class Text;

class UIManager : public Behaviour {
 public:
  GameObject* maskPanel = nullptr;
  GameObject* pausePanel = nullptr;
  GameObject* retrievePanel = nullptr;
  GameObject* gameOverPanel = nullptr;
  GameObject* levelClearPanel = nullptr;
  GameObject* rewardePanel = nullptr;
  GameObject* loadingPanel = nullptr;
  GameObject* readyPanel = nullptr;
  Text* timerText = nullptr;
  Text* coinValueText = nullptr;
  Text* lifeText = nullptr;
  Text* coinResultValue = nullptr;
  float timeMax = 300;    // the level's time limit, seconds
  float currentTimer = 0;  // time left
  int coinToRetrieve = 100;
  std::vector<Sprite*> starSpr;
  Image* starImg = nullptr;
  Image* fireButton = nullptr;
  Color normalColor = Color::white();
  Color highColor = Color::white();
  Color redColor = Color::red();
  // On the loading panel: the line shown when the level cannot be read, and the way back home.
  Text* loadingMessage = nullptr;
  GameObject* loadingHomeButton = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;

  void SetHeart(int heart);
  void GameLoad();
  void GameReady();
  // The level file could not be read: the loading panel stays, says so and offers the way home.
  void ShowLoadError(const std::string& message);
  void QuitToHome();
  // The level's end states and the fire button (placeholders until the level flow lands).
  void GameOver();
  void LevelClear();
  void BlinkFireButton();
  void NormalFireBtn();
};

}  // namespace bb
