/*
 * Passes ad requests from the interface to the current AdLayer and logs how the ads ended. With no
 * layer installed, showing does nothing and the readiness checks answer false, so callers need no
 * check of their own. The full-screen ads finish through callbacks that hold the front weakly,
 * because a newer front may have replaced it by then.
 */
#include "game/frontend/ad_mananger.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/platform/ad_layer.h"
#include "engine/platform/log.h"

namespace bb {

void AdMananger::Awake() {
  // Each visit of the home screen brings a new front; the older one would only linger, unused,
  // for the rest of the run.
  if (AdMananger* older = _instance.get(); older && older != this) Destroy(older->gameObject);
  // Set after the older front is looked up, since that lookup reads the same pointer. From here on
  // Instance() returns this one.
  _instance = this;
  DontDestroyOnLoad(gameObject);
}

void AdMananger::Start() {
  // The layer is initialized before the first banner is asked for.
  if (AdLayer* layer = AdLayer::Current()) layer->Initialize();
  RequestBannerAd();
}

void AdMananger::RequestBannerAd() { Show_Banner_Ad(); }

void AdMananger::Show_Banner_Ad() {
  if (AdLayer* layer = AdLayer::Current()) layer->ShowBanner();
}

void AdMananger::Hide_Banner_Ad() {
  if (AdLayer* layer = AdLayer::Current()) layer->HideBanner();
}

bool AdMananger::IsInterstitialReady() const {
  AdLayer* layer = AdLayer::Current();
  return layer && layer->IsInterstitialReady();
}

bool AdMananger::IsRewardedReady() const {
  AdLayer* layer = AdLayer::Current();
  return layer && layer->IsRewardedVideoReady();
}

void AdMananger::Show_InterstitialAD() {
  AdLayer* layer = AdLayer::Current();
  // Readiness is tested here as well, so a caller that did not ask first gets no ad rather than an
  // error.
  if (!layer || !layer->IsInterstitialReady()) return;
  Weak<AdMananger> self = this;
  layer->ShowInterstitial([self](const std::string& advertiser) {
    if (AdMananger* front = self.get()) front->InterstitialClosed(advertiser);
  });
}

void AdMananger::InterstitialClosed(const std::string& advertiser) {
  Log::Info("Interstitial closed from: " + advertiser + " -> Resume Game ");
}

// Returns silently when no video is ready, and in that case CompleteMethod is not called.
void AdMananger::Show_Rewarded_AD(bool /*LifeCheck*/) {
  AdLayer* layer = AdLayer::Current();
  if (!layer || !layer->IsRewardedVideoReady()) return;
  Weak<AdMananger> self = this;
  layer->ShowRewardedVideo([self](bool completed, const std::string& advertiser) {
    if (AdMananger* front = self.get()) front->CompleteMethod(completed, advertiser);
  });
}

// Only logs the outcome and gives no coins or heart. The home screen's video reward goes through
// HomeManager's own callback.
void AdMananger::CompleteMethod(bool completed, const std::string& advertiser) {
  Log::Info("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<AdMananger>("AdMananger")
      .Method("RequestBannerAd", &AdMananger::RequestBannerAd)
      .Method("Show_Banner_Ad", &AdMananger::Show_Banner_Ad)
      .Method("Hide_Banner_Ad", &AdMananger::Hide_Banner_Ad)
      .Method("Show_InterstitialAD", &AdMananger::Show_InterstitialAD);
}

}  // namespace bb
