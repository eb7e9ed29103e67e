#pragma once
// The game's front to the advertising layer. A placeholder that never has an ad ready, until the
// ad layer stand-in lands: the level's dialogs already call these names and take their no-ad path.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace bb {

class AdMananger : public Behaviour {
 public:
  static AdMananger* Instance() { return _instance.get(); }

  void Awake() override;
  void RequestBannerAd();
  void Show_Banner_Ad();
  void Hide_Banner_Ad();
  bool IsInterstitialReady() const;
  bool IsRewardedReady() const;
  void Show_InterstitialAD();
  void InterstitialClosed(const std::string& advertiser);
  void Show_Rewarded_AD(bool LifeCheck);
  void CompleteMethod(bool completed, const std::string& advertiser);

 private:
  static inline Weak<AdMananger> _instance;
};

}  // namespace bb
