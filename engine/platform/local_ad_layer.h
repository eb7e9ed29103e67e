#pragma once
// A local stand-in for an ad network: it needs no network and shows only the game's own sample
// panels (drawn by the game's interface, which reads the state below). Interstitials and rewarded
// videos become ready after a loading delay, stay ready for a while and then expire and load
// again, on a schedule drawn from its own generator, so a seeded run sees the same readiness at the
// same moments without taking draws from the game's random source. Time is the unscaled clock:
// ads load and count down while a dialog holds the game's time scale at 0.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/ad_layer.h"

namespace bb {

struct LocalAdTiming {
  float firstLoadMin = 1, firstLoadMax = 3;  // seconds from Initialize() to the first ready ad
  float reloadMin = 4, reloadMax = 10;       // seconds from a shown or expired ad to the next one
  float readyMin = 45, readyMax = 90;        // seconds a loaded ad stays ready before it expires
  float videoSeconds = 5;                    // length of a rewarded video
};

class LocalAdLayer : public AdLayer {
 public:
  static constexpr const char* kAdvertiser = "LocalAds";
  enum class Showing { None, Interstitial, Rewarded };

  explicit LocalAdLayer(uint64_t seed = 1, LocalAdTiming timing = {});

  // The clock in seconds, given by the caller (the game passes the unscaled time, tests their
  // own); the platform layer sits below the engine's clock. Without one, time stands at 0.
  void SetClock(std::function<double()> clock);

  void Initialize() override;
  bool initialized() const override { return _initialized; }
  void ShowBanner() override { _bannerWanted = true; }
  void HideBanner() override { _bannerWanted = false; }
  bool bannerShowing() const override { return _initialized && _bannerWanted && !adsRemoved(); }
  bool IsInterstitialReady() const override;
  bool ShowInterstitial(InterstitialClosed closed) override;
  bool IsRewardedVideoReady() const override;
  bool ShowRewardedVideo(RewardedClosed closed) override;
  bool presenting() const override { return _showing != Showing::None; }
  bool adsRemoved() const override;

  // What the panels draw.
  Showing showing() const { return _showing; }
  float videoSecondsLeft() const;  // 0 once the video has played to the end
  float videoLength() const { return _timing.videoSeconds; }
  bool videoWatched() const { return _showing == Showing::Rewarded && videoSecondsLeft() <= 0; }
  // The close button of the panel showing: runs its callback (a video closed before its end
  // reports completed = false). Does nothing when nothing shows.
  void Close();

 private:
  struct Slot {
    double readyAt = 0, expiresAt = 0;
  };
  void Schedule(Slot& slot, double from, float delayMin, float delayMax) const;
  bool Ready(Slot& slot) const;
  float Draw(float min, float max) const;
  double Now() const;

  LocalAdTiming _timing;
  mutable uint64_t _state;
  std::function<double()> _clock;
  bool _initialized = false;
  bool _bannerWanted = false;
  mutable Slot _interstitial, _rewarded;
  Showing _showing = Showing::None;
  double _videoStarted = 0;
  InterstitialClosed _interstitialClosed;
  RewardedClosed _rewardedClosed;
};

}  // namespace bb
