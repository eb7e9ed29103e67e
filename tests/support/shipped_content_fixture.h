#pragma once
// A clean runtime over the shipped content folder: its project settings loaded, no stored
// preferences, and the level file fetched at once, so a test that loads a shipped scene plays the
// same frames every run.
#include "engine/core/resources.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "game/level/level_loader.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {

class ShippedContentTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    PlayerPrefs::DeleteAll();
    Application::SetDataPath(BB_CONTENT_DIR);
    Resources::UnloadAll();
    ProjectSettings::Load(Resources::ContentPath("ProjectSettings.json"));
    LevelLoader::deterministicFetch = true;
  }
  void TearDown() override {
    LevelLoader::deterministicFetch = false;
    RuntimeTest::TearDown();
    Resources::UnloadAll();
    Application::SetDataPath("");
    PlayerPrefs::DeleteAll();
  }
};

}  // namespace bb::test
