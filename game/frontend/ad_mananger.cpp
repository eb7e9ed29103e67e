#include "game/frontend/ad_mananger.h"

#include "engine/core/reflection.h"
#include "engine/platform/log.h"

namespace bb {

void AdMananger::Awake() { _instance = this; }
void AdMananger::RequestBannerAd() {}
void AdMananger::Show_Banner_Ad() {}
void AdMananger::Hide_Banner_Ad() {}
bool AdMananger::IsInterstitialReady() const { return false; }
bool AdMananger::IsRewardedReady() const { return false; }
void AdMananger::Show_InterstitialAD() {}
void AdMananger::InterstitialClosed(const std::string& advertiser) {
  Log::Info("Interstitial closed from: " + advertiser + " -> Resume Game ");
}
void AdMananger::Show_Rewarded_AD(bool /*LifeCheck*/) {}
void AdMananger::CompleteMethod(bool completed, const std::string& advertiser) {
  Log::Info("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
}

BB_REGISTER_TYPES { TypeRegistry::Component<AdMananger>("AdMananger"); }

}  // namespace bb
