// The local ad stand-in: readiness that comes and goes on a seeded schedule, one callback per
// shown ad, and a rewarded video that completes only when watched to its end.
#include "engine/platform/local_ad_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/preferences.h"

namespace bb {
namespace {

class LocalAdLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::DeleteAll();
    ads.SetClock([this] { return now; });
  }
  void TearDown() override { PlayerPrefs::DeleteAll(); }

  // The moments (tenths of a second, over `seconds`) at which the interstitial is ready.
  static std::vector<int> ReadyTimeline(uint64_t seed, int seconds) {
    double t = 0;
    LocalAdLayer layer(seed);
    layer.SetClock([&] { return t; });
    layer.Initialize();
    std::vector<int> ready;
    for (int i = 0; i < seconds * 10; ++i, t += 0.1)
      if (layer.IsInterstitialReady()) ready.push_back(i);
    return ready;
  }

  double now = 0;
  LocalAdLayer ads{7};
};

TEST_F(LocalAdLayerTest, NothingIsReadyOrShownBeforeInitialize) {
  now = 100;
  ads.ShowBanner();
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_FALSE(ads.IsRewardedVideoReady());
  EXPECT_FALSE(ads.bannerShowing());
  EXPECT_FALSE(ads.ShowRewardedVideo([](bool, const std::string&) { ADD_FAILURE() << "no video was shown"; }));
  ads.Initialize();
  EXPECT_TRUE(ads.bannerShowing()) << "a banner asked for early shows once the layer is up";
}

TEST_F(LocalAdLayerTest, ReadinessFollowsTheSeedAndNotHowOftenItIsAsked) {
  const LocalAdTiming timing;
  ads.Initialize();
  now = timing.firstLoadMin - 0.01;
  EXPECT_FALSE(ads.IsInterstitialReady());
  now = timing.firstLoadMax;
  EXPECT_TRUE(ads.IsInterstitialReady());
  // Ads expire and load again: over ten minutes there are gaps, and the same seed gives the same.
  std::vector<int> a = ReadyTimeline(3, 600), b = ReadyTimeline(3, 600), c = ReadyTimeline(4, 600);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  ASSERT_FALSE(a.empty());
  EXPECT_LT(a.size(), 6000u) << "readiness comes and goes";
  // Asking only now and then sees the same schedule as asking every tenth.
  double t = 0;
  LocalAdLayer sparse(3);
  sparse.SetClock([&] { return t; });
  sparse.Initialize();
  for (int i = 0; i < 6000; i += 97) {
    t = i * 0.1;
    EXPECT_EQ(sparse.IsInterstitialReady(), std::binary_search(a.begin(), a.end(), i)) << "at " << i;
  }
}

TEST_F(LocalAdLayerTest, AnInterstitialCallsBackOnceWhenClosedAndIsUsedUp) {
  ads.Initialize();
  now = 5;
  ASSERT_TRUE(ads.IsInterstitialReady());
  std::vector<std::string> closed;
  EXPECT_TRUE(ads.ShowInterstitial([&](const std::string& from) { closed.push_back(from); }));
  EXPECT_TRUE(ads.presenting());
  EXPECT_FALSE(ads.ShowInterstitial([&](const std::string&) { ADD_FAILURE(); })) << "one ad at a time";
  EXPECT_TRUE(closed.empty()) << "the game does not wait, and nothing comes before the close";
  ads.Close();
  ads.Close();
  EXPECT_EQ(closed, std::vector<std::string>{LocalAdLayer::kAdvertiser});
  EXPECT_FALSE(ads.presenting());
  EXPECT_FALSE(ads.IsInterstitialReady()) << "the next one loads first";
}

TEST_F(LocalAdLayerTest, AVideoCompletesOnlyWhenWatchedToTheEnd) {
  ads.Initialize();
  const float length = ads.videoLength();
  struct Case {
    const char* name;
    float watched;
    bool completed;
  };
  for (Case c : {Case{"closed at once", 0, false}, Case{"closed a moment early", length - 0.05f, false},
                 Case{"watched to the end", length, true}, Case{"left open after the end", length + 3, true}}) {
    SCOPED_TRACE(c.name);
    for (int wait = 0; wait < 30 && !ads.IsRewardedVideoReady(); ++wait) now += 1;  // the next one loads
    ASSERT_TRUE(ads.IsRewardedVideoReady());
    int calls = 0;
    bool completed = !c.completed;
    ASSERT_TRUE(ads.ShowRewardedVideo([&](bool done, const std::string&) { ++calls, completed = done; }));
    now += c.watched;
    EXPECT_EQ(ads.videoWatched(), c.completed);
    ads.Close();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completed, c.completed);
  }
}

TEST_F(LocalAdLayerTest, RemoveAdsTurnsOffBannerAndInterstitialsButNotVideos) {
  ads.Initialize();
  ads.ShowBanner();
  now = 5;
  PlayerPrefs::SetInt("RemoveAds", 1);
  EXPECT_TRUE(ads.adsRemoved());
  EXPECT_FALSE(ads.bannerShowing());
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_TRUE(ads.IsRewardedVideoReady()) << "a video is only ever the player's own choice";
  PlayerPrefs::SetInt("RemoveAds", 0);
  EXPECT_TRUE(ads.bannerShowing());
  ads.HideBanner();
  ads.HideBanner();
  EXPECT_FALSE(ads.bannerShowing());
}

}  // namespace
}  // namespace bb
