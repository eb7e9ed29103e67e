/*
 * Polls the ad layer each frame and shows the banner or the one panel that matches its state.
 * Closing by key or button goes through the layer, and the panels follow what it reports.
 */
#include "game/frontend/local_ad_view.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/platform/local_ad_layer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/frontend/back_key.h"

namespace bb {
namespace {
void Show(GameObject* go, bool value) {
  if (go && go->activeSelf() != value) go->SetActive(value);
}
}  // namespace

// Null for no layer or one of another type; Update then hides the banner and both panels.
LocalAdLayer* LocalAdView::Layer() { return dynamic_cast<LocalAdLayer*>(AdLayer::Current()); }

void LocalAdView::Update() {
  LocalAdLayer* layer = Layer();
  using Showing = LocalAdLayer::Showing;
  const Showing showing = layer ? layer->showing() : Showing::None;
  if (showing != Showing::None && BackKey::TakeBackOrPause()) {
    layer->Close();
    // The state read above is out of date after Close, so the update runs again and the panels
    // change in this same frame.
    Update();
    return;
  }
  Show(banner, layer && layer->bannerShowing() && showing == Showing::None);
  Show(interstitialPanel, showing == Showing::Interstitial);
  Show(rewardedPanel, showing == Showing::Rewarded);
  if (showing != Showing::Rewarded) return;
  const float left = layer->videoSecondsLeft();
  // Rounded up, so 3.2 seconds left reads 4 and the countdown never shows 0 before the reward
  // text.
  std::string text = left > 0 ? "REWARD IN " + std::to_string(static_cast<int>(std::ceil(left))) : "REWARD EARNED";
  if (countdownText && text != _shown) countdownText->text = _shown = text;
  if (progressBar)
    if (auto* rt = progressBar->GetComponent<RectTransform>()) {
      const float total = layer->videoLength();
      // With 4 of 10 seconds left the bar reaches 0.6 of the width. A length of 0 skips the
      // division and shows it full.
      rt->anchorMax.x = total > 0 ? std::fmin(1.0f, std::fmax(0.0f, 1.0f - left / total)) : 1.0f;
    }
}

void LocalAdView::CloseAd() {
  if (LocalAdLayer* layer = Layer()) layer->Close();
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<LocalAdView>("LocalAdView")
      .Field("banner", &LocalAdView::banner)
      .Field("interstitialPanel", &LocalAdView::interstitialPanel)
      .Field("rewardedPanel", &LocalAdView::rewardedPanel)
      .Field("countdownText", &LocalAdView::countdownText)
      .Field("progressBar", &LocalAdView::progressBar)
      .Method("CloseAd", &LocalAdView::CloseAd);
}

}  // namespace bb
