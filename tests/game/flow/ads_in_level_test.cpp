// The level under the ad stand-in: the video continue offered one time in three whenever a video
// can play, and the level waiting while an ad covers it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/local_ad_layer.h"
#include "engine/platform/log.h"
#include "game/frontend/ad_mananger.h"
#include "tests/game/flow/flow_world.h"

namespace bb::test {
namespace {

class AdsInLevel : public FlowWorld {
 protected:
  void SetUp() override {
    FlowWorld::SetUp();
    Log::SetQuiet(true);
  }
  void TearDown() override {
    AdLayer::SetCurrent(nullptr);
    Log::SetQuiet(false);
    FlowWorld::TearDown();
  }
  // The level with the ad front over a fresh stand-in whose clock the test sets; at 5 s both an
  // interstitial and a video have loaded.
  void BuildWithAds() {
    ads = std::make_unique<LocalAdLayer>(7);
    ads->SetClock([this] { return clock; });
    AdLayer::SetCurrent(ads.get());
    clock = 0;
    Build();
    GameObject::Create("AdMananger")->AddComponent<AdMananger>();
    Frame();
    clock = 5;
    ASSERT_TRUE(ads->IsInterstitialReady());
    ASSERT_TRUE(ads->IsRewardedVideoReady());
  }
  void LoseAllHearts() {
    GameManager::_heart = 1;
    manager->KillPlayer();
    Seconds(3.05f);
  }
  std::unique_ptr<LocalAdLayer> ads;
  double clock = 0;
};

TEST_F(AdsInLevel, WithAVideoReadyTheVideoContinueIsOfferedOneTimeInThree) {
  // The interstitial shown at the game over covers the level when the offer is chosen; the
  // stand-in, like an ad network, reports no video ready while it shows.
  int videos = 0;
  const int runs = 30;
  for (uint64_t seed = 1; seed <= runs; ++seed) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    PlayerPrefs::SetInt("Coin", 150);
    BuildWithAds();
    LoseAllHearts();
    EXPECT_EQ(ads->showing(), LocalAdLayer::Showing::Interstitial);
    const GameObject* offer = ui->openPanel();
    EXPECT_TRUE(offer == ui->rewardePanel || offer == ui->retrievePanel);
    if (offer == ui->rewardePanel) ++videos;
    ads->Close();
    Runtime::Get().Reset();
    stars.clear();
  }
  EXPECT_GE(videos, runs / 3 - 5);
  EXPECT_LE(videos, runs / 3 + 5);
}

TEST_F(AdsInLevel, TheLevelWaitsWhileTheVideoOfAContinueCoversIt) {
  PlayerPrefs::SetInt("Coin", 150);
  BuildWithAds();
  ui->ShowReward();
  // The dialog's watch button: the video starts and the continue is granted at once.
  ui->PlayReward();
  ui->AdForLifeSeen();
  ASSERT_EQ(ads->showing(), LocalAdLayer::Showing::Rewarded);
  const float timer = ui->currentTimer;
  const Vector3 at = player->transform->position();
  Input::SetAxis("Horizontal", 1);
  for (int f = 0; f < 120; ++f) {
    Frame();
    ASSERT_FLOAT_EQ(Time::timeScale, 0) << "frame " << f;
  }
  EXPECT_FLOAT_EQ(ui->currentTimer, timer) << "the clock waits";
  EXPECT_FLOAT_EQ(player->transform->position().x, at.x) << "the keys do not reach the level";
  clock += 6;
  ads->Close();
  Input::SetAxis("Horizontal", 0);
  Frame();
  EXPECT_FLOAT_EQ(Time::timeScale, 1) << "play goes on once the video is closed";
  Seconds(1);
  EXPECT_LT(ui->currentTimer, timer);
}

}  // namespace
}  // namespace bb::test
