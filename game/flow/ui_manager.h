#pragma once
// The level's heads-up display and dialog controller. It shows the loading panel while the level
// file loads, then the ready panel (the intro banner and the heart, coin and timer texts); counts
// the time limit down; colours the fire button by the player's form; and runs the end states:
// pause, game over with an offer to continue (paid with coins, or with a video when one is ready),
// and level clear with its one-to-three-star rating. Dialogs stop play with a time scale of 0.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/core/interface_events.h"

namespace bb {

class Image;
class Sprite;
class Text;

class UIManager : public InterfaceEvents {
 public:
  GameObject* maskPanel = nullptr;  // dims the level under every dialog
  GameObject* pausePanel = nullptr;
  GameObject* retrievePanel = nullptr;  // continue for coins
  GameObject* gameOverPanel = nullptr;
  GameObject* levelClearPanel = nullptr;
  GameObject* rewardePanel = nullptr;  // continue for a video
  GameObject* loadingPanel = nullptr;
  GameObject* readyPanel = nullptr;
  Text* timerText = nullptr;
  Text* coinValueText = nullptr;
  Text* lifeText = nullptr;
  Text* coinResultValue = nullptr;
  float timeMax = 300;     // the level's time limit, seconds
  float currentTimer = 0;  // time left
  int coinToRetrieve = 100;  // price of one continue, coins
  std::vector<Sprite*> starSpr;  // the pictures of 1, 2 and 3 stars
  Image* starImg = nullptr;
  Image* fireButton = nullptr;
  Color normalColor = Color::white();  // fire button in the normal and mushroom forms
  Color highColor = Color::white();    // in the fire form
  Color redColor = Color::red();       // its blink when the flower is taken
  // On the loading panel: the line shown when the level cannot be read, and the way back home.
  Text* loadingMessage = nullptr;
  GameObject* loadingHomeButton = nullptr;
  // The price shown on the continue dialog.
  Text* retrievePriceText = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;

  void SetHeart(int heart) override;
  void GameLoad() override;
  void GameReady() override;
  // The level file could not be read: the loading panel stays, says so and offers the way home.
  void ShowLoadError(const std::string& message) override;

  // ---- the level's end states ----
  // Starts the game-over routine on this object.
  void GameOver() override;
  // 1 s, then the continue offer (coins, or a video one time in three) or the game-over dialog.
  Routine GameOverIE();
  void LevelClear() override;
  // 1 s, then the clear dialog with its rating; stars, progress and coins are saved.
  Routine LevelClearIE();
  void ShowRetrieve();
  void ShowReward();
  void ShowGameOver();

  // ---- the fire button ----
  void NormalFireBtn() override;
  void HighFireBtn();
  void BlinkFireButton() override;

  // ---- what the dialogs' controls call ----
  void Pause();
  void Resume();
  void Replay();
  void Back();
  void QuitToHome();
  void NextLevel();
  // The clear dialog's retry: plays the level just cleared again ("CurrentLevel" has already
  // moved on to the next one, so Replay there would start the next level).
  void RetryClearedLevel();
  void CloseRetrive();
  void Retrieve();
  void PlayReward();
  void AdForLifeSeen();

  // ---- what the run report reads ----
  enum class Result { Playing, Cleared, GameOver };
  Result result() const { return _result; }
  int stars() const { return _stars; }
  // The dialog showing (the topmost of those up), or null.
  GameObject* openPanel() const;
  int shownTimer() const;

 private:
  void ShowInterstitialIfReady();
  void StopBlink();
  RoutineHandle _blink;
  Result _result = Result::Playing;
  int _stars = 0;
  int _clearedLevel = 0;
  float _timerAtStart = 0;  // seconds on the clock when the level began
  bool _clearing = false;  // the gate was reached: no game over any more
};

}  // namespace bb
