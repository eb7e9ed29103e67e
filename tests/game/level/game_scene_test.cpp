// The shipped "Game" scene coming to life with the shipped content: the order of its start-up,
// the level intro, and what it does when the level file cannot be read.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/flow/audio_manager.h"
#include "game/flow/background_manager.h"
#include "game/flow/camera_controller.h"
#include "game/flow/death_fade.h"
#include "game/flow/health_bar.h"
#include "game/flow/level_manager.h"
#include "game/flow/ui_manager.h"
#include "game/player/character_behavior.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/level/level_load.h"
#include "game/level/level_loader.h"
#include "game/level/open_game.h"
#include "tests/support/shipped_content_fixture.h"

namespace bb::test {

using json = nlohmann::json;
namespace {

class GameSceneTest : public ShippedContentTest {
 protected:
  static UIManager* UI() { return GameManager::_UIManager.get(); }
  static LevelLoader* Loader() { return LevelLoader::_instance.get(); }
};

TEST_F(GameSceneTest, StartUpOrder) {
  PlayerPrefs::SetInt("CurrentLevel", 1);
  PlayerPrefs::SetInt("Life", 4);
  PlayerPrefs::SetInt("Coin", 37);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game"));

  // 1. Wake-up: everything publishes itself; the loader has its catalogue and shows the loading panel.
  LevelLoader* loader = Loader();
  ASSERT_NE(loader, nullptr);
  ASSERT_NE(UI(), nullptr);
  EXPECT_NE(GameManager::_camera.get(), nullptr);
  EXPECT_EQ(GameManager::_camera.get(), CameraController::Instance());
  EXPECT_NE(GameManager::_background.get(), nullptr);
  EXPECT_NE(GameManager::_levelLoad.get(), nullptr);
  EXPECT_NE(AudioManager::Instance(), nullptr);
  EXPECT_EQ(loader->levelname, "Level1.tmx");
  EXPECT_EQ(loader->world(), 1);
  EXPECT_FALSE(loader->loadLevelDone);
  EXPECT_TRUE(UI()->loadingPanel->activeInHierarchy());
  EXPECT_FALSE(UI()->readyPanel->activeInHierarchy());
  EXPECT_FALSE(CameraController::Instance()->FollowsPlayer());
  EXPECT_TRUE(AudioManager::Instance()->mainMusic->isPlaying());

  // 2. Start steps before the first frame: hearts, coins, camera, backdrop.
  Frames(1);
  EXPECT_EQ(GameManager::_heart, 4);
  EXPECT_EQ(UI()->lifeText->text, "x4");
  EXPECT_EQ(GameManager::_gotCoin, 37);
  EXPECT_EQ(UI()->coinValueText->text, "37");
  EXPECT_FLOAT_EQ(UI()->currentTimer, UI()->timeMax - Time::deltaTime);  // counting from the first frame
  EXPECT_TRUE(CameraController::Instance()->FollowsPlayer());
  BackgroundManager* bg = GameManager::_background.get();
  EXPECT_EQ(bg->layerBg->sprite->path, "Sprites/Backgrounds/jungle");
  EXPECT_FALSE(AudioManager::Instance()->mainMusic->mute);

  // 3-4. The file arrives and the whole level is built within one frame, under the loader.
  int frames = 1;
  while (!loader->loadLevelDone && frames < 10) {
    EXPECT_EQ(loader->transform->childCount(), 0);
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(loader->loadLevelDone);
  size_t built = loader->placed().size();
  EXPECT_GT(built, 300u);
  EXPECT_EQ(static_cast<size_t>(loader->transform->childCount()), built);
  float builtAt = Time::time;
  EXPECT_TRUE(UI()->loadingPanel->activeInHierarchy());

  // 5. One second later the ready panel and the intro; the intro is gone 2.5 s after that.
  while (!UI()->readyPanel->activeInHierarchy() && Time::time < builtAt + 2) Frames(1);
  EXPECT_NEAR(Time::time - builtAt, 1.0f, 1.5f / 60);
  EXPECT_FALSE(UI()->loadingPanel->activeInHierarchy());
  OpenGame* intro = UI()->readyPanel->GetComponentInChildren<OpenGame>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->levelText->text, "LEVEL 1 READY!!!");
  float shownAt = Time::time;
  while (intro->gameObject->activeSelf() && Time::time < shownAt + 4) Frames(1);
  EXPECT_NEAR(Time::time - shownAt, 2.5f, 1.5f / 60);
  EXPECT_TRUE(UI()->lifeText->gameObject->activeInHierarchy());  // the HUD stays
  EXPECT_EQ(loader->placed().size(), built);
}

// The HUD tells what a hit did (the health bar beside the hearts shortens and turns red when
// low) and a death darkens the view under the HUD, whatever killed the player.
TEST_F(GameSceneTest, TheHealthBarFollowsHitsAndADeathDarkensTheView) {
  PlayerPrefs::SetInt("CurrentLevel", 1);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game"));
  while (!UI()->readyPanel->activeInHierarchy() && Time::time < 5) Frames(1);
  LevelManager* manager = LevelManager::Instance();
  ASSERT_NE(manager, nullptr);
  CharacterBehavior* player = manager->player();
  ASSERT_NE(player, nullptr);
  HealthBar* bar = UI()->readyPanel->GetComponentInChildren<HealthBar>();
  DeathFade* fade = UI()->readyPanel->GetComponentInChildren<DeathFade>();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(fade, nullptr);
  Frames(1);
  EXPECT_FLOAT_EQ(bar->fill->sizeDelta.x, bar->width) << "whole at the start";
  const Color whole = bar->fill->gameObject->GetComponent<Image>()->color;
  player->Health(40);
  Frames(1);
  EXPECT_FLOAT_EQ(bar->fill->sizeDelta.x, std::round(bar->width * 0.4f));
  player->Health(30);
  Frames(1);
  EXPECT_NE(bar->fill->gameObject->GetComponent<Image>()->color, whole) << "red when low";
  EXPECT_EQ(fade->alpha(), 0);
  manager->KillPlayer();
  Frames(60);
  EXPECT_FLOAT_EQ(fade->alpha(), fade->darkest);
  Frames(120);  // respawned after 2 s
  EXPECT_FALSE(player->BehaviorState().IsDead);
  Frames(60);
  EXPECT_EQ(fade->alpha(), 0);
}

TEST_F(GameSceneTest, HeartsWithoutBoughtLives) {
  PlayerPrefs::SetInt("CurrentLevel", 1);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game"));
  Frames(1);
  EXPECT_EQ(UI()->lifeText->text, "x2");
}

TEST_F(GameSceneTest, BackdropFollowsTheLevelNumber) {
  struct Case {
    int level;
    const char* sprite;
  };
  for (Case c : {Case{55, "Sprites/Backgrounds/cave"}, Case{56, "Sprites/Backgrounds/desert"},
                 Case{60, "Sprites/Backgrounds/castle"}, Case{22, "Sprites/Backgrounds/snow"}}) {
    PlayerPrefs::SetInt("CurrentLevel", c.level);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Game"));
    Frames(1);
    EXPECT_EQ(GameManager::_background->layerBg->sprite->path, c.sprite) << c.level;
  }
}

TEST_F(GameSceneTest, UnreadableLevelOffersTheWayHome) {
  PlayerPrefs::SetInt("CurrentLevel", 106);  // Level56.tmx: past the last file
  Log::BeginCapture();
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game"));
  Frames(120);
  EXPECT_TRUE(Log::Captured("LevelLoader: level 106 cannot be read: cannot fetch"));
  Log::EndCapture();
  EXPECT_FALSE(Loader()->loadLevelDone);
  EXPECT_TRUE(UI()->loadingPanel->activeInHierarchy());
  EXPECT_FALSE(UI()->readyPanel->activeInHierarchy());
  EXPECT_TRUE(UI()->loadingMessage->gameObject->activeInHierarchy());
  EXPECT_NE(UI()->loadingMessage->text.find("LEVEL 106"), std::string::npos);
  ASSERT_TRUE(UI()->loadingHomeButton->activeInHierarchy());
  Button* home = UI()->loadingHomeButton->GetComponent<Button>();
  ASSERT_NE(home, nullptr);
  home->Press();
  EXPECT_TRUE(SceneManager::hasPendingLoad());
  // Home's Play must not lead back here: the stored level is the nearest one below whose file is there.
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 105);
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Home");
}

TEST_F(GameSceneTest, ReloadingKeepsTheFirstAudioManager) {
  PlayerPrefs::SetInt("CurrentLevel", 1);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game"));
  AudioManager* first = AudioManager::Instance();
  Frames(3);
  Weak<LevelLoader> firstLoader = Loader();
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game"));  // retry
  Frames(3);
  EXPECT_EQ(AudioManager::Instance(), first);
  int managers = 0;
  for (auto& go : Runtime::Get().objects())
    if (go->alive() && go->GetComponent<AudioManager>()) ++managers;
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(firstLoader.get(), nullptr);  // gone with its scene: a new loader, a new catalogue
  EXPECT_NE(Loader(), nullptr);
}

// The check scene is the game scene with a moving stand-in in place of the player.
TEST_F(GameSceneTest, CameraCheckSceneIsTheGameSceneWithAProbe) {
  auto read = [](const char* name) {
    std::ifstream in(std::string(BB_CONTENT_DIR) + "/Scenes/" + name);
    return json::parse(in);
  };
  auto without = [](json scene, const char* name) {
    json kept = json::array();
    for (const json& o : scene["objects"])
      if (o.value("name", "") != name) kept.push_back(o);
    scene["objects"] = kept;
    return scene;
  };
  json game = read("Game.json"), check = read("CameraCheck.json");
  int probes = 0;
  for (const json& o : check["objects"])
    if (o.value("name", "") == "CameraProbe") {
      ++probes;
      EXPECT_EQ(o["tag"], "Player");
    }
  EXPECT_EQ(probes, 1);
  json a = without(check, "CameraProbe")["objects"], b = without(game, "Player")["objects"];
  ASSERT_EQ(a.size(), b.size()) << "the check scene has other objects than the game scene";
  for (size_t i = 0; i < a.size(); ++i)
    EXPECT_TRUE(a[i] == b[i]) << "object " << b[i].value("name", "?") << " differs from the game scene's";

  PlayerPrefs::SetInt("CurrentLevel", 1);
  ASSERT_TRUE(SceneManager::LoadSceneNow("CameraCheck"));
  Frames(300);
  Vector3 cam = CameraController::Instance()->transform->position();
  EXPECT_GT(cam.x, 15);
  EXPECT_FLOAT_EQ(cam.y, 4.125f);
}

}  // namespace
}  // namespace bb::test
