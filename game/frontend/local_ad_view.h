#pragma once
// Draws the local ad stand-in (engine/platform/local_ad_layer.h) with the game's own widgets, on a
// canvas above every other: the banner strip at the bottom, the interstitial panel with its close
// button, and the rewarded-video panel with its countdown and close button. Escape / Back, or the
// pause key, closes the panel showing, as its close button does. With another ad layer it shows
// nothing.
#include <string>

#include "engine/core/behaviour.h"

namespace bb {

class LocalAdLayer;
class Text;

class LocalAdView : public Behaviour {
 public:
  GameObject* banner = nullptr;
  GameObject* interstitialPanel = nullptr;
  GameObject* rewardedPanel = nullptr;
  Text* countdownText = nullptr;  // "REWARD IN 4", then "REWARD EARNED"
  GameObject* progressBar = nullptr;  // stretched from 0 to full width as the video plays

  void Update() override;
  // The close button of either panel.
  void CloseAd();

 private:
  static LocalAdLayer* Layer();
  std::string _shown;
};

}  // namespace bb
