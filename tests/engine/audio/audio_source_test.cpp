/*
 * Checks what an AudioSource does with and without a sound backend. While AudioDevice::current is
 * null the source itself must know how long it plays, so the tests run frames and ask isPlaying.
 * With a RecordingDevice installed, each request becomes a line of text and the whole list is
 * compared in order. The fixture starts every test without a device.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {

using json = nlohmann::json;
namespace {

// Records what sources ask of the sound backend.
class RecordingDevice : public AudioDevice {
 public:
  std::vector<std::string> calls;
  void Play(AudioSource& s) override { calls.push_back("Play " + s.clip->path); }
  void PlayOneShot(AudioSource&, AudioClip& c, float v) override {
    // Four characters of std::to_string give two decimals, so 0.5 is recorded as "0.50".
    calls.push_back("OneShot " + c.path + " " + std::to_string(v).substr(0, 4));
  }
  void Stop(AudioSource&) override { calls.push_back("Stop"); }
  void SettingsChanged(AudioSource& s) override {
    calls.push_back(std::string("Settings mute=") + (s.mute ? "1" : "0") + " volume=" + std::to_string(s.volume).substr(0, 4));
  }
  void Release(AudioSource&) override { calls.push_back("Release"); }
};

class AudioSourceTest : public PresentationContentTest {
 protected:
  void SetUp() override {
    PresentationContentTest::SetUp();
    AudioDevice::current = nullptr;
  }
  void TearDown() override {
    PresentationContentTest::TearDown();
    AudioDevice::current = nullptr;
  }
  AudioSource* Make(const std::string& clip) {
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->clip = Resources::Load<AudioClip>(clip);
    return s;
  }
};

TEST_F(AudioSourceTest, WithoutADevicePlayingLastsTheClipsLength) {
  AudioSource* s = Make("Audio/beep");  // 0.25 s
  ASSERT_NE(s->clip, nullptr);
  EXPECT_NEAR(s->clip->length, 0.25f, 1e-4f);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // The clip's 0.25 s are 15 frames; 14 and 16 lie on either side of the end and leave room for
  // rounding.
  Frames(14);  // 0.233 s
  EXPECT_TRUE(s->isPlaying());
  Frames(2);
  EXPECT_FALSE(s->isPlaying());
  // Sound runs on the wall clock: a paused game does not hold it.
  s->Play();
  Time::timeScale = 0;
  Frames(16);
  EXPECT_FALSE(s->isPlaying());
  Time::timeScale = 1;
}

TEST_F(AudioSourceTest, LoopsPlayUntilStoppedAndMuteKeepsThemPlaying) {
  AudioSource* s = Make("Audio/loop");
  s->loop = true;
  s->Play();
  s->SetMute(true);
  Frames(200);
  EXPECT_TRUE(s->isPlaying());
  s->SetMute(false);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  // Deactivating the object stops it too.
  s->Play();
  s->gameObject->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLeaveTheSourcesOwnClipAlone) {
  AudioSource* s = Make("Audio/loop");
  AudioClip* beep = Resources::Load<AudioClip>("Audio/beep");
  s->PlayOneShot(beep);
  s->PlayOneShot(beep, 0.5f);
  // isPlaying speaks for the source's own clip only: one-shots do not count.
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->clip->path, "Audio/loop");
  s->clip = nullptr;
  s->Play();  // nothing to play
  EXPECT_FALSE(s->isPlaying());
  // Null is accepted here; the line passes by doing no harm.
  s->PlayOneShot(nullptr);
}

TEST_F(AudioSourceTest, ADeviceIsToldEveryChangeAndTheSourcesEnd) {
  RecordingDevice device;
  AudioDevice::current = &device;
  AudioSource* s = Make("Audio/loop");
  AudioClip* beep = Resources::Load<AudioClip>("Audio/beep");
  s->Play();
  s->PlayOneShot(beep, 0.5f);
  s->PlayOneShot(beep);
  s->SetMute(true);
  // 2 becomes 1, the volume it had before, and the device is told again all the same: hence two
  // equal Settings lines.
  s->SetVolume(2);  // clamped
  s->Stop();
  // The source must go inside the test: the device is a local variable and is gone before TearDown
  // runs. The second Stop is recorded even though the source was already stopped.
  Runtime::Get().DestroyImmediate(s->gameObject);  // deactivation stops it, destruction releases it
  EXPECT_EQ(device.calls, (std::vector<std::string>{"Play Audio/loop", "OneShot Audio/beep 0.50",
                                                    "OneShot Audio/beep 1.00", "Settings mute=1 volume=1.00",
                                                    "Settings mute=1 volume=1.00", "Stop", "Stop", "Release"}));
}

TEST_F(AudioSourceTest, PlayOnAwakeFromData) {
  json j = json::parse(R"({"name": "Music", "components": [{"type": "AudioSource", "clip": "Audio/loop",
                           "loop": true, "playOnAwake": true, "volume": 0.4}]})");
  std::string error;
  std::optional<ObjectTree> tree = ObjectReader::Read(j, "inline", &error);
  ASSERT_TRUE(tree) << error;
  // The tree is moved into the runtime. No frame is run and Play is not called, so the source must
  // have started by the time Adopt returns.
  GameObject* go = Runtime::Get().Adopt(std::move(*tree));
  auto* s = go->GetComponent<AudioSource>();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->volume, 0.4f);
}

}  // namespace
}  // namespace bb::test
