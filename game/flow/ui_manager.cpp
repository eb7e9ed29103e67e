/*
 * Runs the level's clock, its HUD texts and its dialogs, and decides how the level ends. Update
 * counts the clock down and starts GameOverIE when it runs out; LevelManager starts the same
 * routine when the last heart is gone, and the castle gate starts LevelClearIE. Both routines wait
 * a second, then stop time and open a dialog. The flag _clearing, set as soon as the gate is
 * reached, lets a clear win over a game over still waiting. Coins and hearts are shared through
 * GameManager, and progress goes to PlayerPrefs only at the end states.
 */
#include "game/flow/ui_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/saturating.h"
#include "game/core/zeb_image.h"
#include "game/flow/audio_manager.h"
#include "game/flow/level_manager.h"
#include "game/frontend/ad_mananger.h"
#include "game/frontend/game_center.h"
#include "game/level/level_loader.h"

namespace bb {

namespace {
// Update calls this every frame, so the text is assigned only when it differs.
void SetText(Text* t, const std::string& value) {
  if (t && t->text != value) t->text = value;
}
void Show(GameObject* panel, bool value) {
  if (panel) panel->SetActive(value);
}
// Asks for the state in the hierarchy: a panel that is active itself but sits under an inactive
// parent does not count as showing.
bool Showing(const GameObject* panel) { return panel && panel->activeInHierarchy(); }

// Seconds left as the player sees them: whole seconds, rounded up. A timer far out of range
// (a hand-edited scene) shows the nearest integer instead of overflowing.
int RoundUp(float seconds) {
  // A double holds both int limits exactly; as a float the upper one would round to 2147483648 and
  // the comparison below would be off.
  const double up = std::ceil(static_cast<double>(seconds));
  // Written as a negated comparison so that NaN, for which every comparison is false, is caught
  // here too and never reaches the cast, where it would be undefined.
  if (!(up > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (up >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(up);
}

void UnmuteMusic() {
  if (AudioManager* audio = AudioManager::Instance())
    if (audio->mainMusic) audio->mainMusic->SetMute(false);
}
}  // namespace

// Makes this the interface that the level manager, the markers and the run report reach through
// GameManager.
void UIManager::Awake() { GameManager::_UIManager = this; }

void UIManager::Start() {
  // The bought extra lengthens the clock but not timeMax, which the star limits are measured
  // against.
  currentTimer = timeMax + (PlayerPrefs::GetInt("MoreTime") != 0 ? 100.0f : 0.0f);
  // Kept so that LevelClearIE can work out the time used, whether or not the extra was bought.
  _timerAtStart = currentTimer;
  SetText(coinValueText, std::to_string(GameManager::_gotCoin));
  SetText(retrievePriceText, std::to_string(coinToRetrieve));
  if (fireButton) fireButton->color = normalColor;
  // The level's own world track, heard in every level whatever the home screen's sound switch says.
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMainMusic();
  UnmuteMusic();
}

void UIManager::Update() {
  // The rounded value is tested, so the clock runs until it is at or below zero: 0.3 still rounds
  // up to 1 and counts on, -0.01 rounds to 0 and stops.
  if (RoundUp(currentTimer) > 0) {
    currentTimer -= Time::deltaTime;
    SetText(timerText, std::to_string(RoundUp(currentTimer)));
  }
  // At or below zero rather than exactly zero: one long frame must not step over the end.
  if (RoundUp(currentTimer) <= 0 && !GameManager::isGameOver && !_clearing) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOutOfTime();
    // Set before the routine starts, because this block must run only once: during the routine's
    // one second wait Update comes by again every frame.
    GameManager::isGameOver = true;
    GameOver();
  }
  SetText(coinValueText, std::to_string(GameManager::_gotCoin));
}

// A long last frame can leave the clock at -1.2, which rounds up to -1; callers get 0.
int UIManager::shownTimer() const { return std::max(RoundUp(currentTimer), 0); }

void UIManager::SetHeart(int heart) { SetText(lifeText, "x" + std::to_string(heart)); }

void UIManager::GameLoad() {
  Show(loadingPanel, true);
  Show(readyPanel, false);
}

// DialogKeys takes an active readyPanel as the sign that the level is running, so the pause key
// does nothing before this call.
void UIManager::GameReady() {
  Show(loadingPanel, false);
  Show(readyPanel, true);
}

// Uses the loading panel for the failure. The message and the home button are switched on here, so
// they can stay inactive in the scene until a load fails.
void UIManager::ShowLoadError(const std::string& message) {
  Show(loadingPanel, true);
  SetText(loadingMessage, message);
  if (loadingMessage) loadingMessage->gameObject->SetActive(true);
  Show(loadingHomeButton, true);
}

// ---- end states ---------------------------------------------------------------------------------

void UIManager::ShowInterstitialIfReady() {
  if (AdMananger* ads = AdMananger::Instance())
    if (ads->IsInterstitialReady()) ads->Show_InterstitialAD();
}

void UIManager::GameOver() { StartCoroutine(GameOverIE()); }

// Shared by the clock and by the last lost heart. It chooses between the plain game over and the
// two offers to continue; the level counts as over only once ShowGameOver runs.
Routine UIManager::GameOverIE() {
  co_await WaitForSeconds(1);
  // Reaching the gate wins over a clock or a last heart that ran out in the same second.
  if (_clearing) co_return;
  ShowInterstitialIfReady();
  // Bought extras are used up by a game over, even if the player then continues.
  PlayerPrefs::SetInt("Life", 2);
  PlayerPrefs::SetInt("MoreTime", 0);
  const int r = Random::Range(0, 3);
  AdMananger* ads = AdMananger::Instance();
  // The video is offered only when one can be shown: otherwise its dialog would lead nowhere.
  const bool videoReady = ads && ads->IsRewardedReady();
  // Too few coins end the level at once, even with a video ready. Coins equal to the price are
  // enough for an offer; then r and the video decide which one, and the coin offer is also the
  // fallback when no video can be shown.
  if (GameManager::_gotCoin < coinToRetrieve) ShowGameOver();
  else if (r == 1 && videoReady) ShowReward();
  else ShowRetrieve();
}

void UIManager::ShowRetrieve() {
  Time::timeScale = 0;
  Show(maskPanel, true);
  Show(retrievePanel, true);
}

void UIManager::ShowReward() {
  Time::timeScale = 0;
  Show(maskPanel, true);
  Show(rewardePanel, true);
}

// Reached straight from GameOverIE or by declining an offer. The result changes only here, so it
// still reads Playing while an offer is open.
void UIManager::ShowGameOver() {
  Time::timeScale = 0;
  Show(maskPanel, true);
  Show(retrievePanel, false);
  Show(gameOverPanel, true);
  // Retrieve lowers only the running count, so coins spent on a continue reach the store here or
  // in LevelClearIE.
  PlayerPrefs::SetInt("Coin", GameManager::_gotCoin);
  _result = Result::GameOver;
}

void UIManager::LevelClear() {
  // Set at once and not in the routine's later part, so a GameOverIE already waiting finds it when
  // it wakes and gives up.
  _clearing = true;
  StartCoroutine(LevelClearIE());
}

Routine UIManager::LevelClearIE() {
  co_await WaitForSeconds(1);
  ShowInterstitialIfReady();
  Time::timeScale = 0;
  Show(maskPanel, true);
  Show(levelClearPanel, true);
  // Uses the time left after the one second wait, as the clock runs on meanwhile. With a timeMax
  // of 300, 225 or more gives three stars, 150 or more two, anything less one. With the bought
  // extra the clock starts at 400, which leaves 175 seconds for three stars instead of 75.
  _stars = currentTimer >= 0.75f * timeMax ? 3 : currentTimer >= 0.5f * timeMax ? 2 : 1;
  // Star counts start at 1 and the list at 0; a list too short for the count leaves the picture as
  // it is.
  if (starImg && static_cast<int>(starSpr.size()) >= _stars) starImg->sprite = starSpr[static_cast<size_t>(_stars - 1)];
  // The store is not validated: a level number at the 32-bit limit stays there.
  const int level = PlayerPrefs::GetInt("CurrentLevel");
  // Remembered because CurrentLevel moves on to the next level just below, and RetryClearedLevel
  // has to find its way back.
  _clearedLevel = level;
  PlayerPrefs::SetInt("Star" + std::to_string(level), _stars);
  // Only clearing the level that "Level" stands at raises it. Replaying level 3 with "Level" at 7
  // leaves the 7 alone, while CurrentLevel still goes to 4.
  if (level == PlayerPrefs::GetInt("Level")) PlayerPrefs::SetInt("Level", SaturatingAdd(level, 1));
  PlayerPrefs::SetInt("CurrentLevel", SaturatingAdd(level, 1));
  PlayerPrefs::SetInt("Coin", GameManager::_gotCoin);
  SetText(coinResultValue, std::to_string(GameManager::_gotCoin));
  _result = Result::Cleared;
  // The local board: this level's time and the stars of every level so far. A designer's file
  // is no numbered level and posts nothing.
  if (GameCenter* gc = GameCenter::Instance(); gc && LevelLoader::designerFile.empty())
    gc->PostLevelClear(level, static_cast<int>(std::ceil(std::max(0.0f, _timerAtStart - currentTimer))));
}

GameObject* UIManager::openPanel() const {
  // The order decides when several are active: the end dialogs come before the offers, and the
  // pause dialog is last. The mask is left out, since it only lies behind the others.
  for (GameObject* panel : {levelClearPanel, gameOverPanel, rewardePanel, retrievePanel, pausePanel})
    if (Showing(panel)) return panel;
  return nullptr;
}

// ---- fire button --------------------------------------------------------------------------------

// A blink ends on the colour it started from, so a colour set while it runs would be undone by it:
// setting a colour ends the blink first.
void UIManager::StopBlink() {
  if (_blink) StopCoroutine(_blink);
  // Cleared so that a later call does not try to stop a blink that has already been ended.
  _blink = {};
}

void UIManager::NormalFireBtn() {
  StopBlink();
  if (fireButton) fireButton->color = normalColor;
}

void UIManager::HighFireBtn() {
  StopBlink();
  if (fireButton) fireButton->color = highColor;
}

void UIManager::BlinkFireButton() {
  // Called first for two reasons: it ends a blink still running, and it sets highColor, the colour
  // the new blink starts from and so comes back to.
  HighFireBtn();
  if (fireButton) _blink = StartCoroutine(ZebImage::FlickerImage(fireButton, redColor, 0.1f, 3));
}

// ---- dialog controls ----------------------------------------------------------------------------

void UIManager::Pause() {
  ShowInterstitialIfReady();
  Time::timeScale = 0;
  Show(maskPanel, true);
  Show(pausePanel, true);
  if (AdMananger* ads = AdMananger::Instance()) ads->Show_Banner_Ad();
}

// Undoes what Pause did: time, mask, dialog and banner.
void UIManager::Resume() {
  Time::timeScale = 1;
  Show(maskPanel, false);
  Show(pausePanel, false);
  if (AdMananger* ads = AdMananger::Instance()) ads->Hide_Banner_Ad();
}

void UIManager::Replay() {
  Time::timeScale = 1;
  if (AdMananger* ads = AdMananger::Instance()) ads->Hide_Banner_Ad();
  SceneManager::LoadScene("Game");
}

// Differs from QuitToHome only in asking for the banner.
void UIManager::Back() {
  if (AdMananger* ads = AdMananger::Instance()) ads->Show_Banner_Ad();
  Time::timeScale = 1;
  SceneManager::LoadScene("Home");
}

void UIManager::QuitToHome() {
  Time::timeScale = 1;
  SceneManager::LoadScene("Home");
}

// Relies on two others: LevelClearIE has already moved CurrentLevel on, and LevelManager::Awake
// starts time again, which the clear dialog had stopped.
void UIManager::NextLevel() { SceneManager::LoadScene("Game"); }

void UIManager::RetryClearedLevel() {
  // Only a clear moves CurrentLevel on. Without one _clearedLevel holds no level from this run, so
  // the stored number has to stay.
  if (_result == Result::Cleared) PlayerPrefs::SetInt("CurrentLevel", _clearedLevel);
  Replay();
}

// Declines either offer, so it hides both panels without asking which was open. The mask stays up
// for the game over dialog that follows.
void UIManager::CloseRetrive() {
  Show(retrievePanel, false);
  Show(rewardePanel, false);
  ShowGameOver();
}

// Does not check the coins itself; it relies on GameOverIE making the offer only when they cover
// the price. The heart is added before SpawnPlayer, so the player comes back with at least one.
void UIManager::Retrieve() {
  UnmuteMusic();
  GameManager::_heart = SaturatingAdd(GameManager::_heart, 1);
  SetHeart(GameManager::_heart);
  GameManager::_gotCoin = SaturatingSub(GameManager::_gotCoin, coinToRetrieve);
  Time::timeScale = 1;
  Show(maskPanel, false);
  Show(retrievePanel, false);
  _result = Result::Playing;
  if (LevelManager* manager = LevelManager::Instance()) manager->SpawnPlayer();
}

// Only asks for the video. The heart is given in AdForLifeSeen, so until that is called the offer
// stays open and time stands still.
void UIManager::PlayReward() {
  if (AdMananger* ads = AdMananger::Instance()) ads->Show_Rewarded_AD(true);
}

// The same continue as Retrieve, but paid for by the video: the coins are left alone and the other
// offer's panel is closed.
void UIManager::AdForLifeSeen() {
  UnmuteMusic();
  GameManager::_heart = SaturatingAdd(GameManager::_heart, 1);
  SetHeart(GameManager::_heart);
  Time::timeScale = 1;
  Show(maskPanel, false);
  Show(rewardePanel, false);
  _result = Result::Playing;
  if (LevelManager* manager = LevelManager::Instance()) manager->SpawnPlayer();
}

// InterfaceEvents gets a function and not a pointer, so each call finds the interface GameManager
// holds at that moment, or null when there is none.
BB_REGISTER_TYPES {
  InterfaceEvents::Provide([]() -> InterfaceEvents* { return GameManager::_UIManager.get(); });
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
      .Field("retrievePriceText", &UIManager::retrievePriceText)
      .Method("Pause", &UIManager::Pause)
      .Method("Resume", &UIManager::Resume)
      .Method("Replay", &UIManager::Replay)
      .Method("Back", &UIManager::Back)
      .Method("QuitToHome", &UIManager::QuitToHome)
      .Method("NextLevel", &UIManager::NextLevel)
      .Method("RetryClearedLevel", &UIManager::RetryClearedLevel)
      .Method("CloseRetrive", &UIManager::CloseRetrive)
      .Method("Retrieve", &UIManager::Retrieve)
      .Method("PlayReward", &UIManager::PlayReward)
      .Method("AdForLifeSeen", &UIManager::AdForLifeSeen);
}

}  // namespace bb
