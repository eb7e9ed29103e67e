/*
 * Runs AudioManager against a recording device in place of the sound card and checks which clip
 * goes out on which source, what gets muted and when the music starts again. Make builds a manager
 * while its object is inactive, gives each clip field a clip object of its own and only then
 * switches it on, so clips can be compared by address and the first recorded start is the wake-up
 * music. The tests then call the manager and read the device's `shots` and `started` lists. Muting
 * must add no start, while a change of track must add exactly one. The last test skips Make and
 * inspects the shipped template and its files instead.
 */
#include "game/flow/audio_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "game/flow/ui_manager.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

// Stands in for the sound card: remembers every one-shot and music start.
struct RecordingDevice : AudioDevice {
  // Holds addresses only, so a shot can be compared while its source and clip are still alive.
  struct Shot {
    const AudioSource* source;
    const AudioClip* clip;
    float volume;
  };
  std::vector<Shot> shots;
  std::vector<const AudioClip*> started;
  // Notes the clip at the moment of the start, since the same source is given other clips later.
  // The list therefore reads as the order of the tracks.
  void Play(AudioSource& s) override { started.push_back(s.clip); }
  void PlayOneShot(AudioSource& s, AudioClip& c, float v) override { shots.push_back({&s, &c, v}); }
  void Stop(AudioSource&) override {}
  void SettingsChanged(AudioSource&) override {}
};

class AudioManagerTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Has to be in place before Make switches a manager on, because the music starts at that
    // moment.
    AudioDevice::current = &device;
    // Preferences outlive a single test, so they are cleared both here and in TearDown to keep a
    // stored setting from reaching the next one.
    PlayerPrefs::DeleteAll();
  }
  void TearDown() override {
    // The scene goes first, while the device is still there for its sources. The global pointer is
    // cleared next because the device is a member of this fixture and dies with it.
    RuntimeTest::TearDown();
    AudioDevice::current = nullptr;
    PlayerPrefs::DeleteAll();
  }

  // A manager built in code, with one clip object per field so the tests can tell them apart.
  AudioManager* Make(const std::string& name = "AudioManager") {
    GameObject* root = GameObject::Create(name);
    // Kept inactive until everything is assigned; an active object would wake the manager as soon
    // as the component is added, with its fields still empty.
    root->SetActive(false);
    AudioManager* am = root->AddComponent<AudioManager>();
    // The sources are children of the manager's object, so they survive a scene load with it and
    // disappear with it when it is a duplicate.
    auto source = [&](const char* n) { return GameObject::Create(n, root->transform)->AddComponent<AudioSource>(); };
    am->characterSound = source("CharacterSound");
    am->enemySound = source("EnemySound");
    am->obstacleSound = source("ObstacleSound");
    am->mainMusic = source("MainMusic");
    for (AudioClip** field : ClipFields(am)) {
      // The clips are held by unique_ptr, so the addresses stored in the fields stay valid as the
      // vector grows, also across a second call to Make.
      clips.push_back(std::make_unique<AudioClip>());
      clips.back()->length = 1;
      *field = clips.back().get();
    }
    for (int world = 1; world <= 4; ++world) {
      clips.push_back(std::make_unique<AudioClip>());
      clips.back()->length = 1;
      am->worldMusic.push_back(clips.back().get());
    }
    // This copies the pointer, so it has to come after the loop that fills mainMusicMfx.
    am->mainMusic->clip = am->mainMusicMfx;
    am->mainMusic->loop = true;
    am->mainMusic->playOnAwake = true;
    // Wakes the manager and starts the music. If another manager already exists, this one is
    // destroyed here and the caller gets back a dead component.
    root->SetActive(true);
    return am;
  }
  // Returns the addresses of the fields, so one list serves both to fill them and to check the
  // shipped ones. A new clip field has to be added here to be covered; worldMusic is handled
  // separately.
  static std::vector<AudioClip**> ClipFields(AudioManager* am) {
    return {&am->characterJumpSfx,   &am->characterStompSfx,  &am->characterDestroyBlockSfx, &am->characterHitBlock,
            &am->characterHitCoin,   &am->characterHitMushroom, &am->characterGoDown,      &am->characterKill,
            &am->outOfTime,          &am->finishLevel,        &am->characterShoot,           &am->characterStrongJump,
            &am->mushRoomAppear,     &am->enemyShoot,         &am->mainMusicMfx,             &am->bonusMusicMfx,
            &am->homeMusic};
  }

  RecordingDevice device;
  // Owns the clips, which the manager only points to; they are freed after TearDown has cleared
  // the scene.
  std::vector<std::unique_ptr<AudioClip>> clips;
};

TEST_F(AudioManagerTest, EachEffectPlaysItsClipOnceOnItsSource) {
  AudioManager* am = Make();
  struct Case {
    void (AudioManager::*play)();
    AudioClip* AudioManager::*clip;
    AudioSource* AudioManager::*source;
  };
  // Only the block hit is expected on obstacleSound; the enemy's shot goes out on characterSound
  // like the others. PlayOutOfTime has a test of its own because it also mutes the music.
  const Case cases[] = {
      {&AudioManager::PlayCharacterJump, &AudioManager::characterJumpSfx, &AudioManager::characterSound},
      {&AudioManager::PlayCharacterStomp, &AudioManager::characterStompSfx, &AudioManager::characterSound},
      {&AudioManager::PlayCharacterDestroyBlock, &AudioManager::characterDestroyBlockSfx, &AudioManager::characterSound},
      {&AudioManager::PlayCharacterHitBlock, &AudioManager::characterHitBlock, &AudioManager::obstacleSound},
      {&AudioManager::PlayCharacterHitCoin, &AudioManager::characterHitCoin, &AudioManager::characterSound},
      {&AudioManager::PlayMushRoomAppear, &AudioManager::mushRoomAppear, &AudioManager::characterSound},
      {&AudioManager::PlayHitMushRoom, &AudioManager::characterHitMushroom, &AudioManager::characterSound},
      {&AudioManager::PlayCharacterGoDown, &AudioManager::characterGoDown, &AudioManager::characterSound},
      {&AudioManager::PlayCharacterKill, &AudioManager::characterKill, &AudioManager::characterSound},
      {&AudioManager::PlayFinishLevel, &AudioManager::finishLevel, &AudioManager::characterSound},
      {&AudioManager::PlayCharacterShoot, &AudioManager::characterShoot, &AudioManager::characterSound},
      {&AudioManager::PlayStrongJump, &AudioManager::characterStrongJump, &AudioManager::characterSound},
      {&AudioManager::PlayEnemyShoot, &AudioManager::enemyShoot, &AudioManager::characterSound},
  };
  for (const Case& c : cases) {
    // Emptied for each row, so the two shots counted below belong to this effect alone.
    device.shots.clear();
    (am->*c.play)();
    (am->*c.play)();  // overlapping, not restarting
    ASSERT_EQ(device.shots.size(), 2u);
    for (const auto& shot : device.shots) {
      EXPECT_EQ(shot.clip, am->*c.clip);
      EXPECT_EQ(shot.source, am->*c.source);
      EXPECT_EQ(shot.volume, 1);
    }
  }
}

TEST_F(AudioManagerTest, FirstOneWinsAndSurvivesSceneLoads) {
  AudioManager* first = Make();
  EXPECT_EQ(AudioManager::Instance(), first);
  // Stands for a scene change: the manager has to stay alive through it.
  Runtime::Get().UnloadSceneObjects();
  EXPECT_TRUE(first->alive());
  AudioManager* second = Make("AudioManager 2");
  EXPECT_FALSE(second->alive());  // gone at once, with its sources
  EXPECT_EQ(AudioManager::Instance(), first);
  int managers = 0, sources = 0;
  for (auto& go : Runtime::Get().objects()) {
    // The runtime's list can still hold destroyed objects, which must not be counted.
    if (!go->alive()) continue;
    // The comparison adds 1 or 0. The four sources sit on four child objects, so counting objects
    // that have one gives 4.
    managers += go->GetComponent<AudioManager>() != nullptr;
    sources += go->GetComponent<AudioSource>() != nullptr;
  }
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(sources, 4);
  // The second one never started its music.
  EXPECT_EQ(device.started.size(), 1u);
}

TEST_F(AudioManagerTest, SoundOffOnHomeThenALevelUnmutesOnlyTheMusic) {
  AudioManager* am = Make();
  am->OffSound();
  for (AudioSource* s : {am->characterSound, am->enemySound, am->obstacleSound, am->mainMusic}) EXPECT_TRUE(s->mute);
  Runtime::Get().UnloadSceneObjects();
  GameObject::Create("UI")->AddComponent<UIManager>();
  // The new UIManager needs a frame to start, and that is what lifts the mute from the music while
  // the three effect sources keep theirs.
  Frames(1);
  EXPECT_FALSE(am->mainMusic->mute);
  EXPECT_TRUE(am->characterSound->mute);
  EXPECT_TRUE(am->enemySound->mute);
  EXPECT_TRUE(am->obstacleSound->mute);
  am->OnSound();
  for (AudioSource* s : {am->characterSound, am->enemySound, am->obstacleSound, am->mainMusic}) EXPECT_FALSE(s->mute);
}

TEST_F(AudioManagerTest, OutOfTimeMutesTheMusicWhichKeepsRunning) {
  AudioManager* am = Make();
  ASSERT_TRUE(am->mainMusic->isPlaying());
  am->PlayOutOfTime();
  EXPECT_TRUE(am->mainMusic->mute);
  EXPECT_TRUE(am->mainMusic->isPlaying());
  ASSERT_EQ(device.shots.size(), 1u);
  EXPECT_EQ(device.shots[0].clip, am->outOfTime);
  EXPECT_EQ(device.shots[0].source, am->characterSound);
  // Taken before the mute is lifted, so that a restart would show as one more entry.
  size_t starts = device.started.size();
  am->mainMusic->SetMute(false);  // the respawn
  EXPECT_TRUE(am->mainMusic->isPlaying());
  EXPECT_EQ(device.started.size(), starts);  // resumed where it was, not restarted
}

TEST_F(AudioManagerTest, MusicSwitchesBetweenLevelAndBonusTracks) {
  AudioManager* am = Make();
  am->PlayBonusMusic();
  EXPECT_EQ(am->mainMusic->clip, am->bonusMusicMfx);
  EXPECT_TRUE(am->mainMusic->isPlaying());
  am->PlayMainMusic();
  EXPECT_EQ(am->mainMusic->clip, am->mainMusicMfx);
  // Entry 0 is the wake-up start, so the two switches are entries 1 and 2. Switching back to the
  // main track starts it again and does not resume it.
  ASSERT_EQ(device.started.size(), 3u);  // on wake-up, then each switch from the beginning
  EXPECT_EQ(device.started[1], am->bonusMusicMfx);
  EXPECT_EQ(device.started[2], am->mainMusicMfx);
}

TEST_F(AudioManagerTest, EachWorldHasItsLevelTrackAndTheRestFallBackToTheMainOne) {
  AudioManager* am = Make();
  for (int world = 1; world <= 4; ++world)
    EXPECT_EQ(am->LevelMusicFor(world), am->worldMusic[static_cast<size_t>(world - 1)]) << "world " << world;
  // Worlds count from 1 and the list from 0, so world 0 has no entry and must not be turned into
  // index -1; world 5 lies just past the four entries.
  EXPECT_EQ(am->LevelMusicFor(0), am->mainMusicMfx) << "no level loaded";
  EXPECT_EQ(am->LevelMusicFor(5), am->mainMusicMfx);
  // World 3 is index 2. This comes before the list is shortened, which cuts that entry off.
  am->worldMusic[2] = nullptr;
  EXPECT_EQ(am->LevelMusicFor(3), am->mainMusicMfx) << "an empty entry";
  // Only index 0 is left, so world 2 now lies outside the list.
  am->worldMusic.resize(1);
  EXPECT_EQ(am->LevelMusicFor(2), am->mainMusicMfx) << "a shorter list";
  // Without a level in the scene, the level music is the main track.
  am->PlayMainMusic();
  EXPECT_EQ(am->mainMusic->clip, am->mainMusicMfx);
}

TEST_F(AudioManagerTest, HomeTrackStartsOnceAndGivesWayToTheLevel) {
  AudioManager* am = Make();
  am->PlayHomeMusic();
  EXPECT_EQ(am->mainMusic->clip, am->homeMusic);
  // Counted after the first call, so the repeated one has to leave the number as it is.
  const size_t starts = device.started.size();
  am->PlayHomeMusic();  // the home screen shown again over itself
  EXPECT_EQ(device.started.size(), starts) << "the home track keeps running";
  am->PlayMainMusic();
  EXPECT_EQ(am->mainMusic->clip, am->mainMusicMfx);
  // With no home track the call must change neither the clip nor the playback. The single extra
  // start counted at the end comes from PlayMainMusic above.
  am->homeMusic = nullptr;
  am->PlayHomeMusic();
  EXPECT_EQ(am->mainMusic->clip, am->mainMusicMfx) << "no home track: the main one plays on";
  EXPECT_EQ(device.started.size(), starts + 1);
}

TEST_F(AudioManagerTest, MissingSourcesOrClipsAreSkipped) {
  GameObject* go = GameObject::Create("Bare");
  // Added without sources or clips, so each call below meets null fields. Getting through them
  // without a crash is as much the test as the empty list at the end.
  AudioManager* am = go->AddComponent<AudioManager>();
  am->PlayCharacterJump();
  am->PlayOutOfTime();
  am->PlayMainMusic();
  am->PlayHomeMusic();
  am->OffSound();
  EXPECT_TRUE(device.shots.empty());
}

// The shipped template: every effect and both tracks have a clip in content/Audio.
TEST_F(AudioManagerTest, ShippedManagerHasEveryClip) {
  Application::SetDataPath(BB_CONTENT_DIR);
  // Drops what earlier tests may have cached, so the template is read from the path just set.
  Resources::UnloadAll();
  // The template is read without being instantiated, so no manager wakes and no music starts.
  const GameObject* tmpl = Resources::LoadTemplate("Common/AudioManager");
  ASSERT_NE(tmpl, nullptr);
  AudioManager* am = tmpl->GetComponent<AudioManager>();
  ASSERT_NE(am, nullptr);
  for (AudioClip** field : ClipFields(am)) {
    // An assertion that stops the test, because the next lines read through the pointer.
    ASSERT_NE(*field, nullptr);
    EXPECT_TRUE(std::filesystem::exists(Resources::ContentPath((*field)->file))) << (*field)->file;
    EXPECT_GT((*field)->length, 0);
  }
  // A level track for each world, each a file of its own; World 1 plays the main track.
  ASSERT_EQ(am->worldMusic.size(), 4u);
  // World 1 must share the clip object itself, which is why the loop below compares the tracks
  // with the bonus and home music but not with the main one.
  EXPECT_EQ(am->worldMusic[0], am->mainMusicMfx);
  for (size_t w = 0; w < am->worldMusic.size(); ++w) {
    ASSERT_NE(am->worldMusic[w], nullptr) << "world " << w + 1;
    EXPECT_TRUE(std::filesystem::exists(Resources::ContentPath(am->worldMusic[w]->file))) << am->worldMusic[w]->file;
    // Starting from the earlier entries compares each pair once: four tracks make six comparisons.
    for (size_t v = 0; v < w; ++v) EXPECT_NE(am->worldMusic[v]->file, am->worldMusic[w]->file);
    EXPECT_NE(am->worldMusic[w], am->bonusMusicMfx);
    EXPECT_NE(am->worldMusic[w], am->homeMusic);
  }
  std::vector<const AudioClip*> distinct;
  for (AudioClip** field : ClipFields(am)) {
    // Compared by file and not by address, since two clip objects could still name the same file.
    for (const AudioClip* seen : distinct) EXPECT_NE(seen->file, (*field)->file);
    distinct.push_back(*field);
  }
  for (AudioSource* s : {am->characterSound, am->enemySound, am->obstacleSound, am->mainMusic}) ASSERT_NE(s, nullptr);
  EXPECT_NE(am->characterSound, am->obstacleSound);
  EXPECT_TRUE(am->mainMusic->loop);
  // Empties the cache so that no later test is handed this template; everything read through
  // `tmpl` and `am` has to come before it.
  Resources::UnloadAll();
  Application::SetDataPath("");
}

}  // namespace
}  // namespace bb::test
