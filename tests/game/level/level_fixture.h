#pragma once
// A clean runtime reading the small fixture content under tests/fixtures/levels: a few catalogue
// templates per world and fixture level files, with the preferences in memory.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "game/level/level_loader.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {

class LevelContentTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    PlayerPrefs::DeleteAll();
    Application::SetDataPath(BB_FIXTURES_DIR "/levels");
    Resources::UnloadAll();
    ProjectSettings::Load(Resources::ContentPath("ProjectSettings.json"));
    Log::BeginCapture();
  }
  void TearDown() override {
    Log::EndCapture();
    LevelLoader::onBuilt = nullptr;
    LevelLoader::onUnreadable = nullptr;
    RuntimeTest::TearDown();
    Resources::UnloadAll();
    Application::SetDataPath("");
    PlayerPrefs::DeleteAll();
  }

  // A loader for `level` on an object that wakes up when `Wake` is called.
  LevelLoader* MakeLoader(int level) {
    PlayerPrefs::SetInt("CurrentLevel", level);
    GameObject* go = GameObject::Create("Level");
    go->SetActive(false);
    LevelLoader* loader = go->AddComponent<LevelLoader>();
    loader->emptyTile = const_cast<GameObject*>(Resources::LoadTemplate("Common/EmptyTile"));
    return loader;
  }
  static void Wake(LevelLoader* loader) { loader->gameObject->SetActive(true); }

  // Frames until `done` holds; the file arrives from a worker thread, so frames leave it time.
  static bool FramesUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Runtime::Get().Frame(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  static bool Built(LevelLoader* loader) {
    return FramesUntil([loader] { return loader->loadLevelDone || !loader->loadError().empty(); }) &&
           loader->loadLevelDone;
  }
};

}  // namespace bb::test
