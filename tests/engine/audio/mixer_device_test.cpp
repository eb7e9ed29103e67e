// The SDL2_mixer device against SDL's silent "dummy" driver: channels, overlap, mute and volume.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include "engine/audio/mixer_device.h"
#include "engine/audio/audio_mix.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/scoped_env.h"

namespace bb::test {
namespace {

class MixerDeviceTest : public PresentationContentTest {
 protected:
  void SetUp() override {
    PresentationContentTest::SetUp();
    std::string error;
    _device = MixerDevice::Open(&error);
    if (!_device) GTEST_SKIP() << "no dummy audio driver: " << error;
    AudioDevice::current = _device.get();
    _long = Resources::Load<AudioClip>("Audio/long");  // 3 s: nothing ends while a test runs
    ASSERT_NE(_long, nullptr);
  }
  void TearDown() override {
    PresentationContentTest::TearDown();  // sources hand their channels back first
    AudioDevice::current = nullptr;
    _device.reset();
  }
  AudioSource* Make(const std::string& name) {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    s->clip = _long;
    s->loop = true;
    return s;
  }
  static int Playing() { return Mix_Playing(-1); }
  // Volumes of the channels now playing, lowest channel first.
  static std::vector<int> Volumes() {
    std::vector<int> v;
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
      if (Mix_Playing(ch)) v.push_back(Mix_Volume(ch, -1));
    return v;
  }
  std::unique_ptr<MixerDevice> _device;
  AudioClip* _long = nullptr;
  ScopedEnv _driver{"SDL_AUDIODRIVER", "dummy"};
};

TEST_F(MixerDeviceTest, OneShotsOverlapOnTheSourcesOwnChannels) {
  AudioSource* music = Make("Music");
  AudioSource* effects = Make("Effects");
  music->Play();
  EXPECT_EQ(Playing(), 1);
  effects->PlayOneShot(_long);
  effects->PlayOneShot(_long, 0.5f);
  effects->PlayOneShot(_long);
  EXPECT_EQ(Playing(), 4);
  EXPECT_EQ(Volumes(), (std::vector<int>{128, 128, 64, 128}));
  // Playing again restarts the source's clip rather than adding a channel.
  music->Play();
  EXPECT_EQ(Playing(), 4);
  // Stopping a source ends its sounds, one-shots included, and only its own.
  effects->Play();
  EXPECT_EQ(Playing(), 5);
  effects->Stop();
  EXPECT_EQ(Playing(), 1);
  music->Stop();
  EXPECT_EQ(Playing(), 0);
}

TEST_F(MixerDeviceTest, MuteKeepsEverythingRunningSilently) {
  AudioSource* music = Make("Music");
  AudioSource* effects = Make("Effects");
  music->Play();
  effects->PlayOneShot(_long, 0.5f);
  music->SetMute(true);
  EXPECT_EQ(Playing(), 2);
  EXPECT_EQ(Volumes(), (std::vector<int>{0, 64}));
  // Game code may write the fields directly: the device catches up at the end of the frame.
  music->mute = false;
  music->volume = 0.25f;
  effects->mute = true;
  _device->EndFrame();
  EXPECT_EQ(Volumes(), (std::vector<int>{32, 0}));
  effects->SetMute(false);
  EXPECT_EQ(Volumes(), (std::vector<int>{32, 64}));
}

TEST_F(MixerDeviceTest, ThePlayersVolumesScaleMusicAndEffectsApart) {
  AudioSource* music = Make("Music");
  music->music = true;
  AudioSource* effects = Make("Effects");
  music->Play();
  effects->PlayOneShot(_long, 0.5f);
  AudioMix::SetMusicVolume(0.5f);
  AudioMix::SetEffectsVolume(0.25f);
  _device->EndFrame();  // what plays already follows by the end of the frame
  EXPECT_EQ(Volumes(), (std::vector<int>{64, 16}));
  effects->PlayOneShot(_long, 1);  // and what starts later plays at the scaled volume at once
  EXPECT_EQ(Volumes(), (std::vector<int>{64, 16, 32}));
  AudioMix::SetMusicVolume(0);
  AudioMix::SetEffectsVolume(2);  // kept within 0..1
  _device->EndFrame();
  EXPECT_EQ(Volumes(), (std::vector<int>{0, 64, 128}));
  AudioMix::SetMusicVolume(1);
  AudioMix::SetEffectsVolume(1);
}

TEST_F(MixerDeviceTest, TheChannelPoolGrowsAndADestroyedSourceFallsSilent) {
  AudioSource* s = Make("Crowd");
  int start = _device->channelCount();
  for (int i = 0; i < start + 5; ++i) s->PlayOneShot(_long);
  EXPECT_EQ(Playing(), start + 5);
  EXPECT_GT(_device->channelCount(), start);
  AudioSource* other = Make("Other");
  other->Play();
  Runtime::Get().DestroyImmediate(s->gameObject);
  EXPECT_EQ(Playing(), 1);
}

}  // namespace
}  // namespace bb::test
