// Installs the local stand-ins for the ad network and the social service at boot, keeps links from
// starting a browser in headless runs, and adds the home screen's and the ads' keys to
// `--print-state`.
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/run_report.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/local_ad_layer.h"
#include "engine/platform/local_social_service.h"
#include "engine/platform/log.h"
#include "engine/platform/text_escape.h"
#include "game/core/boot_hooks.h"
#include "game/frontend/home_manager.h"
#include "game/frontend/policy.h"

namespace bb {
namespace {

// These own the two services; AdLayer and SocialService are only handed raw pointers, so the
// objects must outlive that use.
std::unique_ptr<LocalAdLayer> g_ads;
std::unique_ptr<LocalSocialService> g_social;

// Gives null unless a HomeManager exists and the active scene is "Home".
nlohmann::json HomeState() {
  HomeManager* home = HomeManager::Instance();
  if (!home || SceneManager::GetActiveScene().name != "Home") return nullptr;
  std::string panel = home->OpenPanelName();
  AdLayer* ads = AdLayer::Current();
  return {{"page", home->page()},
          {"panel", panel.empty() ? nlohmann::json() : nlohmann::json(panel)},
          {"policyShown", home->policyPanel && home->policyPanel->activeSelf()},
          {"banner", ads && ads->bannerShowing()}};
}

nlohmann::json AdState() {
  if (!g_ads) return nullptr;
  const char* showing = g_ads->showing() == LocalAdLayer::Showing::Interstitial ? "interstitial"
                        : g_ads->showing() == LocalAdLayer::Showing::Rewarded   ? "rewarded"
                                                                                 : nullptr;
  // The null pointer is tested first because building a JSON string from a null char pointer is
  // undefined behaviour.
  return {{"banner", g_ads->bannerShowing()},
          {"showing", showing ? nlohmann::json(showing) : nlohmann::json()},
          {"interstitialReady", g_ads->IsInterstitialReady()},
          {"rewardedReady", g_ads->IsRewardedVideoReady()}};
}

void FrontendBoot(const LaunchOptions& options) {
  g_ads = std::make_unique<LocalAdLayer>(options.seed);
  // Unscaled time keeps this clock running while a dialog holds the time scale at 0.
  g_ads->SetClock([] { return static_cast<double>(Time::unscaledTime); });
  AdLayer::SetCurrent(g_ads.get());
  g_social = std::make_unique<LocalSocialService>();
  // The leaderboard file is opened before the service becomes current, so whoever finds the
  // service finds it opened.
  g_social->Open(Application::persistentDataPath() + "/leaderboard.json");
  SocialService::SetCurrent(g_social.get());
  if (options.headless)
    Application::SetLinkOpener([](const std::string& url) {
      // Returning true reports the link as opened, though it is only logged.
      Log::Info("open link (headless, not started): " + EscapeForLog(url));
      return true;
    });
  // The functions are passed, not their results, so the state is read when they are called.
  RunReport::Add("home", HomeState);
  RunReport::Add("ads", AdState);
}

// Initialising this constant registers the hook during static initialisation; the comma expression
// makes it true whatever AddBootHook does.
[[maybe_unused]] const bool kRegistered = (AddBootHook(&FrontendBoot), true);

}  // namespace
}  // namespace bb
