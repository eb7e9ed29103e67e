#pragma once
// The game's front to the advertising layer (engine/platform/ad_layer.h): it starts the layer,
// keeps the banner at the bottom of the screen, and shows interstitials and rewarded videos when
// the interface asks, only when one is ready. It survives scene loads; the front woken last is
// `Instance`, and it retires the one before it, so returning home never piles up fronts.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace bb {

class AdMananger : public Behaviour {
 public:
  static AdMananger* Instance() { return _instance.get(); }

  void Awake() override;
  void Start() override;

  void RequestBannerAd();
  void Show_Banner_Ad();
  void Hide_Banner_Ad();
  bool IsInterstitialReady() const;
  bool IsRewardedReady() const;
  void Show_InterstitialAD();
  void InterstitialClosed(const std::string& advertiser);
  // `LifeCheck` has no effect; the in-level reward dialog grants its heart by its own control.
  void Show_Rewarded_AD(bool LifeCheck);
  void CompleteMethod(bool completed, const std::string& advertiser);

 private:
  static inline Weak<AdMananger> _instance;
};

}  // namespace bb
