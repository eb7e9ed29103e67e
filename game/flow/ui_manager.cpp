#include "game/flow/ui_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/audio_manager.h"
#include "game/level/game_manager.h"

namespace bb {

namespace {
void SetText(Text* t, const std::string& value) {
  if (t && t->text != value) t->text = value;
}
void Show(GameObject* panel, bool value) {
  if (panel) panel->SetActive(value);
}
}  // namespace

void UIManager::Awake() { GameManager::_UIManager = this; }

void UIManager::Start() {
  currentTimer = timeMax + (PlayerPrefs::GetInt("MoreTime") != 0 ? 100.0f : 0.0f);
  SetText(coinValueText, std::to_string(GameManager::_gotCoin));
  if (fireButton) fireButton->color = normalColor;
  // The music plays in every level, whatever the home screen's sound switch says.
  if (AudioManager* audio = AudioManager::Instance())
    if (audio->mainMusic) audio->mainMusic->SetMute(false);
}

void UIManager::Update() { SetText(coinValueText, std::to_string(GameManager::_gotCoin)); }

void UIManager::SetHeart(int heart) { SetText(lifeText, "x" + std::to_string(heart)); }

void UIManager::GameLoad() {
  Show(loadingPanel, true);
  Show(readyPanel, false);
}

void UIManager::GameReady() {
  Show(loadingPanel, false);
  Show(readyPanel, true);
}

void UIManager::ShowLoadError(const std::string& message) {
  Show(loadingPanel, true);
  SetText(loadingMessage, message);
  if (loadingMessage) loadingMessage->gameObject->SetActive(true);
  Show(loadingHomeButton, true);
}

void UIManager::GameOver() {}
void UIManager::LevelClear() {}
void UIManager::BlinkFireButton() {}
void UIManager::NormalFireBtn() {}

void UIManager::QuitToHome() {
  Time::timeScale = 1;
  SceneManager::LoadScene("Home");
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<UIManager>("UIManager")
      .Field("maskPanel", &UIManager::maskPanel)
      .Field("pausePanel", &UIManager::pausePanel)
      .Field("retrievePanel", &UIManager::retrievePanel)
      .Field("gameOverPanel", &UIManager::gameOverPanel)
      .Field("levelClearPanel", &UIManager::levelClearPanel)
      .Field("rewardePanel", &UIManager::rewardePanel)
      .Field("loadingPanel", &UIManager::loadingPanel)
      .Field("readyPanel", &UIManager::readyPanel)
      .Field("timerText", &UIManager::timerText)
      .Field("coinValueText", &UIManager::coinValueText)
      .Field("lifeText", &UIManager::lifeText)
      .Field("coinResultValue", &UIManager::coinResultValue)
      .Field("timeMax", &UIManager::timeMax)
      .Field("coinToRetrieve", &UIManager::coinToRetrieve)
      .Field("starSpr", &UIManager::starSpr)
      .Field("starImg", &UIManager::starImg)
      .Field("fireButton", &UIManager::fireButton)
      .Field("normalColor", &UIManager::normalColor)
      .Field("highColor", &UIManager::highColor)
      .Field("redColor", &UIManager::redColor)
      .Field("loadingMessage", &UIManager::loadingMessage)
      .Field("loadingHomeButton", &UIManager::loadingHomeButton)
      .Method("QuitToHome", &UIManager::QuitToHome);
}

}  // namespace bb
