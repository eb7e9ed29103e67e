#pragma once
// The advertising layer as the game sees it: a banner along the bottom of the screen, interstitials
// and rewarded videos that are ready or not, and the layer's own remove-ads switch. A real ad SDK
// would sit behind this; the game ships a local stand-in (local_ad_layer.h).
//
// Rules every implementation keeps:
//  - Initialize() comes first; before it nothing is ready and a banner request waits for it.
//  - Showing the banner while it shows, or hiding it while hidden, changes nothing.
//  - Showing an interstitial or a video that is not ready shows nothing and the callback never
//    comes; otherwise the callback comes exactly once, when the ad is closed, on the main thread.
//  - A rewarded video reports completed only when it was watched to the end.
#include <functional>
#include <string>

namespace bb {

class AdLayer {
 public:
  using InterstitialClosed = std::function<void(const std::string& advertiser)>;
  using RewardedClosed = std::function<void(bool completed, const std::string& advertiser)>;

  virtual ~AdLayer() = default;

  virtual void Initialize() = 0;
  virtual bool initialized() const = 0;

  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool bannerShowing() const = 0;

  virtual bool IsInterstitialReady() const = 0;
  // False (and no callback) when none is ready.
  virtual bool ShowInterstitial(InterstitialClosed closed) = 0;

  virtual bool IsRewardedVideoReady() const = 0;
  virtual bool ShowRewardedVideo(RewardedClosed closed) = 0;

  // An interstitial or a video covers the screen until it is closed.
  virtual bool presenting() const = 0;

  // The layer's own switch, kept under "RemoveAds" in the preferences: non-zero turns banners and
  // interstitials off. The game only reads it.
  virtual bool adsRemoved() const = 0;

  // The layer the game talks to; null until the boot installs one (then every ad call is a no-op).
  static AdLayer* Current();
  static void SetCurrent(AdLayer* layer);
};

}  // namespace bb
