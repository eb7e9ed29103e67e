// The shipped scenes and music: a level plays its world's track from the start, a bonus area
// switches to the bonus track and back, and whichever scene comes first brings the same clips.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "game/flow/audio_manager.h"
#include "game/level/level_loader.h"
#include "tests/support/run_app.h"
#include "tests/support/shipped_content_fixture.h"

namespace bb::test {
namespace {

class ShippedMusicTest : public ShippedContentTest {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    ShippedContentTest::SetUp();
  }
  void TearDown() override {
    ShippedContentTest::TearDown();
    Log::SetQuiet(false);
  }
  static std::string PlayingFile() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio || !audio->mainMusic || !audio->mainMusic->clip || !audio->mainMusic->isPlaying()) return "(none)";
    return audio->mainMusic->clip->file;
  }
};

struct WorldCase {
  int level;
  int world;
  const char* track;
};
std::ostream& operator<<(std::ostream& out, const WorldCase& c) { return out << "level " << c.level; }

class LevelTrackTest : public ShippedMusicTest, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(LevelTrackTest, PlaysItsWorldsTrackAndComesBackToItFromTheBonusArea) {
  const WorldCase& c = GetParam();
  PlayerPrefs::SetInt("CurrentLevel", c.level);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game"));
  Frames(3);
  ASSERT_NE(LevelLoader::_instance.get(), nullptr);
  EXPECT_EQ(LevelLoader::_instance->world(), c.world);
  const std::string track = std::string(c.track);
  EXPECT_EQ(PlayingFile(), track);
  AudioManager* audio = AudioManager::Instance();
  audio->PlayBonusMusic();  // into a bonus area
  Frames(1);
  EXPECT_EQ(PlayingFile(), "Audio/bonusMusicMfx.wav");
  audio->PlayMainMusic();  // and out again
  Frames(1);
  EXPECT_EQ(PlayingFile(), track);
}

INSTANTIATE_TEST_SUITE_P(EachWorld, LevelTrackTest,
                         ::testing::Values(WorldCase{2, 1, "Audio/mainMusicMfx.wav"},
                                           WorldCase{21, 2, "Audio/snowMusicMfx.wav"},
                                           WorldCase{41, 3, "Audio/desertMusicMfx.wav"},
                                           WorldCase{10, 4, "Audio/castleMusicMfx.wav"},
                                           // A five in the snow band is a grassland level.
                                           WorldCase{25, 1, "Audio/mainMusicMfx.wav"},
                                           // A replayed file keeps its world.
                                           WorldCase{71, 2, "Audio/snowMusicMfx.wav"}),
                         [](const ::testing::TestParamInfo<WorldCase>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

// The first scene's manager is the one kept, so each scene must bring the same clips.
TEST_F(ShippedMusicTest, HomeAndGameBringTheSameClips) {
  auto clipsOf = [](const char* scene) {
    std::vector<std::string> files;
    Runtime::Get().Reset();
    SceneManager::Reset();
    if (!SceneManager::LoadSceneNow(scene)) return files;
    AudioManager* am = AudioManager::Instance();
    if (!am) return files;
    for (AudioClip* clip : {am->characterJumpSfx, am->characterStompSfx, am->characterDestroyBlockSfx,
                            am->characterHitBlock, am->characterHitCoin, am->characterHitMushroom, am->characterGoDown,
                            am->characterKill, am->outOfTime, am->finishLevel, am->characterShoot,
                            am->characterStrongJump, am->mushRoomAppear, am->enemyShoot, am->mainMusicMfx,
                            am->bonusMusicMfx, am->homeMusic})
      files.push_back(clip ? clip->file : "(none)");
    for (AudioClip* clip : am->worldMusic) files.push_back(clip ? clip->file : "(none)");
    return files;
  };
  PlayerPrefs::SetInt("CurrentLevel", 1);
  const std::vector<std::string> home = clipsOf("Home");
  const std::vector<std::string> game = clipsOf("Game");
  ASSERT_EQ(home.size(), 21u);
  EXPECT_EQ(home, game);
}

// Home's own track on the home screen, the level's on the way in, home's again on the way out.
TEST_F(ShippedMusicTest, HomeScreenPlaysTheHomeTrack) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Home"));
  Frames(2);
  EXPECT_EQ(PlayingFile(), "Audio/homeMusic.wav");
  PlayerPrefs::SetInt("CurrentLevel", 41);
  SceneManager::LoadScene("Game");
  Frames(3);
  EXPECT_EQ(PlayingFile(), "Audio/desertMusicMfx.wav");
  SceneManager::LoadScene("Home");
  Frames(3);
  EXPECT_EQ(PlayingFile(), "Audio/homeMusic.wav");
}

// The executable, as a designer checks it: a headless run of a desert level reports its track.
TEST(LevelMusicRun, AHeadlessRunReportsTheWorldsTrack) {
  TempDir dir;
  AppRun run = RunApp({"--headless", "--level", "41", "--frames", "30", "--print-state", "--data", BB_CONTENT_DIR,
                       "--prefs", dir.File("prefs.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json music = nlohmann::json::parse(run.lastLine())["music"];
  EXPECT_EQ(music["clip"], "Audio/desertMusicMfx.wav");
  EXPECT_EQ(music["playing"], true);
  EXPECT_EQ(music["muted"], false);
}

}  // namespace
}  // namespace bb::test
