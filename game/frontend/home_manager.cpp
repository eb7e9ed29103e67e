#include "game/frontend/home_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/ad_layer.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/social_service.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_audio.h"
#include "game/core/saturating.h"
#include "game/frontend/back_key.h"
#include "game/frontend/game_center.h"
#include "game/frontend/level_panel.h"
#include "game/frontend/settings_panel.h"
#include "game/frontend/store_links.h"

namespace bb {
namespace {

std::function<void()>& SettingsOpener() {
  // A function-local static is built on first use, so an opener can be set however early the
  // setter is called.
  static std::function<void()> opener;
  return opener;
}

bool Showing(const GameObject* panel) { return panel && panel->activeSelf(); }

void SetSprite(Image* image, Sprite* sprite) {
  if (image) image->sprite = sprite;
}

}  // namespace

void HomeManager::SetSettingsOpener(std::function<void()> opener) { SettingsOpener() = std::move(opener); }

void HomeManager::Awake() { _instance = this; }

void HomeManager::Start() {
  // The saved switch is applied whatever the ad layer's own "RemoveAds" says: skipping it there
  // left the icon and the sound out of step with the setting until the switch was pressed twice.
  GameAudio* audio = GameAudio::Current();
  if (audio) audio->PlayHomeMusic();
  if (PlayerPrefs::GetInt("Sound") != 0) {
    SetSprite(soundImage, soundOff);
    if (audio) audio->OffSound();
  } else {
    SetSprite(soundImage, soundOn);
    if (audio) audio->OnSound();
  }
  if (rate1) rate1->SetActive(PlayerPrefs::GetInt("Rate") == 0);
  UpdateCoin();
}

void HomeManager::Update() {
  // The settings panel reads the same keys; the key that closes it is not for the screen below.
  if (SettingsPanel::IsOpen() || OverlayShowing()) return;
  // Back from the leaderboard: the focus goes to the button that opened it, not to Play.
  // The overlay's canvas may still count as covering it in the frame it closes: wait for that.
  if (Button* from = _overlayFrom.get()) {
    if (FocusNavigation::Reachable(from)) {
      EventSystem::Get().SetSelectedGameObject(from->gameObject);
      _lastFocus = from;
      _overlayFrom = nullptr;
    } else if (!from->isActiveAndEnabled()) {
      _overlayFrom = nullptr;
    }
  }
  if (BackKey::TakenThisFrame()) return;
  if (BackKey::Take()) {
    if (Showing(policyPanel)) {
      // The privacy panel must be answered; Back does not step round it.
    } else if (Showing(quitPanel)) {
      CancelQuit();
    } else if (Showing(rewardVideo)) {
      CloseRewardVideo();
    } else if (Showing(shopPanel)) {
      CloseShop();
    } else if (Showing(levelPanel)) {
      BackToHome();
    } else {
      AskQuit();
    }
  }
  KeepFocus();
  // Jump chooses as Return does (a pad's A is both: it must not press twice).
  if (Input::GetButtonDown(InputButton::Jump) && !Input::GetButtonDown(InputButton::Submit))
    if (Button* b = EventSystem::Get().currentSelected(); b && FocusNavigation::Reachable(b)) b->Press();
}

// True while an ad or the social service covers the screen; Update then leaves keys and focus
// alone.
bool HomeManager::OverlayShowing() const {
  if (AdLayer* ads = AdLayer::Current(); ads && ads->presenting()) return true;
  SocialService* social = SocialService::Current();
  return social && social->presenting();
}

LevelPanel* HomeManager::Levels() const { return levelPanel ? levelPanel->GetComponent<LevelPanel>() : nullptr; }

// The focus always sits on something the player can reach: when the focused button is hidden or
// covered, it goes to the first choice of the screen on top.
void HomeManager::KeepFocus() {
  EventSystem& events = EventSystem::Get();
  // Remembers the button while it can be reached, which gives the step below a place to return to
  // once a cover is gone.
  if (Button* current = events.currentSelected(); FocusNavigation::Reachable(current)) {
    _lastFocus = current;
    return;
  }
  // Back where it was before something covered the screen (a video over the offer it came from).
  if (Button* last = _lastFocus.get(); FocusNavigation::Reachable(last)) {
    events.SetSelectedGameObject(last->gameObject);
    return;
  }
  Button* want = nullptr;
  // Uses the same top-down order as Back in Update, so the focus lands on the panel that Back
  // would act on.
  if (Showing(policyPanel)) want = policyFocus;
  else if (Showing(quitPanel)) want = quitFocus;
  else if (Showing(rewardVideo)) want = rewardFocus;
  else if (Showing(shopPanel)) want = shopFocus;
  else if (Showing(levelPanel)) want = Levels() ? Levels()->DefaultFocus() : nullptr;
  else want = homeFocus;
  // Covers a default that is unset, hidden or covered. If nothing can be reached, the selection is
  // left as it is.
  if (!FocusNavigation::Reachable(want)) want = FocusNavigation::FirstReachable();
  if (want) events.SetSelectedGameObject(want->gameObject);
}

void HomeManager::Open(GameObject* panel) {
  if (!panel) return;
  // Read before the panel appears, because KeepFocus below may move the selection.
  Button* from = EventSystem::Get().currentSelected();
  // Opening a panel that is already up adds no second record, so its first return point stays.
  if (!panel->activeSelf()) _openedFrom.emplace_back(panel, from);
  panel->SetActive(true);
  // The focus moves into the panel at once, so Return cannot press what the panel covers.
  KeepFocus();
}

void HomeManager::Close(GameObject* panel) {
  if (!panel) return;
  panel->SetActive(false);
  auto it = std::find_if(_openedFrom.begin(), _openedFrom.end(), [&](const auto& e) { return e.first == panel; });
  // A panel that was not shown through Open has no record; it is hidden and the focus is left to
  // KeepFocus.
  if (it == _openedFrom.end()) return;
  Button* back = it->second.get();
  _openedFrom.erase(it);
  if (!back) return;
  // Stored even when the button is still covered: KeepFocus returns to it once it can be reached,
  // if the focus has no other reachable place by then.
  _lastFocus = back;
  if (FocusNavigation::Reachable(back)) EventSystem::Get().SetSelectedGameObject(back->gameObject);
}

void HomeManager::UpdateCoin() {
  if (coinText) coinText->text = std::to_string(PlayerPrefs::GetInt("Coin"));
}

void HomeManager::ToggleSound() {
  GameAudio* audio = GameAudio::Current();
  if (PlayerPrefs::GetInt("Sound") != 0) {
    SetSprite(soundImage, soundOn);
    if (audio) audio->OnSound();
    PlayerPrefs::SetInt("Sound", 0);
  } else {
    SetSprite(soundImage, soundOff);
    if (audio) audio->OffSound();
    PlayerPrefs::SetInt("Sound", 1);
  }
}

void HomeManager::ShowLevelPanel() {
  Open(levelPanel);
  // Open may leave the focus on some other reachable button, so the level panel's own default is
  // chosen explicitly.
  if (LevelPanel* levels = Levels())
    if (Button* b = levels->DefaultFocus(); FocusNavigation::Reachable(b)) EventSystem::Get().SetSelectedGameObject(b->gameObject);
}
void HomeManager::BackToHome() { Close(levelPanel); }

void HomeManager::OpenShop() {
  Open(shopPanel);
  // The shop and the video offer replace each other. The new panel opens first, so its return
  // point is the button pressed in the old one.
  CloseRewardVideo();
}
void HomeManager::CloseShop() { Close(shopPanel); }

void HomeManager::ShowRewardVideo() {
  Open(rewardVideo);
  CloseShop();
}
void HomeManager::CloseRewardVideo() { Close(rewardVideo); }

// The offer closes at once, whether or not a video starts; coins come later, through the callback,
// and only for a completed video. The weak pointer covers a home screen that is gone by then.
void HomeManager::PlayRewardVideo() {
  if (AdLayer* ads = AdLayer::Current()) {
    Weak<HomeManager> self = this;
    ads->ShowRewardedVideo([self](bool completed, const std::string& advertiser) {
      if (HomeManager* home = self.get()) home->CompleteMethod(completed, advertiser);
    });
  }
  CloseRewardVideo();
}

void HomeManager::CompleteMethod(bool completed, const std::string& advertiser) {
  Log::Info("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
  if (!completed) return;
  // Adds to the stored total, not to the text on screen, and the saturating sum stays at the
  // integer limit instead of wrapping.
  PlayerPrefs::SetInt("Coin", SaturatingAdd(PlayerPrefs::GetInt("Coin"), kVideoReward));
  UpdateCoin();
}

void HomeManager::Rate() {
  PlayerPrefs::SetInt("Coin", SaturatingAdd(PlayerPrefs::GetInt("Coin"), kRateReward));
  // Saved so that Start keeps rate1 hidden on later visits too.
  PlayerPrefs::SetInt("Rate", 1);
  if (rate1) rate1->SetActive(false);
  UpdateCoin();
  StoreLinks::Open(StoreLinks::Get().StorePageLink(), "store page");
}

void HomeManager::QuitGame() { Application::Quit(); }

void HomeManager::AskQuit() { Open(quitPanel); }
void HomeManager::CancelQuit() { Close(quitPanel); }

void HomeManager::ShowLeaderBoard() {
  _overlayFrom = EventSystem::Get().currentSelected();
  if (GameCenter* gc = GameCenter::Instance()) gc->ShowLeaderBoard();
}

void HomeManager::OpenSettings() {
  // Without an opener set through SetSettingsOpener, the button only writes a log line.
  if (SettingsOpener())
    SettingsOpener()();
  else
    Log::Info("Settings: no settings panel in this build yet");
}

std::string HomeManager::OpenPanelName() const {
  if (SocialService* social = SocialService::Current(); social && social->presenting()) return "LeaderboardPanel";
  for (GameObject* panel : {quitPanel, rewardVideo, shopPanel, levelPanel})
    if (Showing(panel)) return panel->name;
  return "";
}

int HomeManager::page() const {
  LevelPanel* levels = Levels();
  // Pages count from 1: panelIndex 0 is page 1, and a screen without a level panel also reports 1.
  return levels ? levels->panelIndex + 1 : 1;
}

// The opener is not a field here, since it is set from code and shared by all home screens of the
// run.
BB_REGISTER_TYPES {
  TypeRegistry::Component<HomeManager>("HomeManager")
      .Field("levelPanel", &HomeManager::levelPanel)
      .Field("shopPanel", &HomeManager::shopPanel)
      .Field("rewardVideo", &HomeManager::rewardVideo)
      .Field("soundImage", &HomeManager::soundImage)
      .Field("soundOn", &HomeManager::soundOn)
      .Field("soundOff", &HomeManager::soundOff)
      .Field("rate1", &HomeManager::rate1)
      .Field("coinText", &HomeManager::coinText)
      .Field("quitPanel", &HomeManager::quitPanel)
      .Field("policyPanel", &HomeManager::policyPanel)
      .Field("homeFocus", &HomeManager::homeFocus)
      .Field("shopFocus", &HomeManager::shopFocus)
      .Field("rewardFocus", &HomeManager::rewardFocus)
      .Field("quitFocus", &HomeManager::quitFocus)
      .Field("policyFocus", &HomeManager::policyFocus)
      .Method("UpdateCoin", &HomeManager::UpdateCoin)
      .Method("ToggleSound", &HomeManager::ToggleSound)
      .Method("ShowLevelPanel", &HomeManager::ShowLevelPanel)
      .Method("BackToHome", &HomeManager::BackToHome)
      .Method("OpenShop", &HomeManager::OpenShop)
      .Method("CloseShop", &HomeManager::CloseShop)
      .Method("ShowRewardVideo", &HomeManager::ShowRewardVideo)
      .Method("CloseRewardVideo", &HomeManager::CloseRewardVideo)
      .Method("PlayRewardVideo", &HomeManager::PlayRewardVideo)
      .Method("Rate", &HomeManager::Rate)
      .Method("QuitGame", &HomeManager::QuitGame)
      .Method("AskQuit", &HomeManager::AskQuit)
      .Method("CancelQuit", &HomeManager::CancelQuit)
      .Method("ShowLeaderBoard", &HomeManager::ShowLeaderBoard)
      .Method("OpenSettings", &HomeManager::OpenSettings);
}

}  // namespace bb
