#pragma once
// A clean runtime over the shipped content folder: its project settings loaded, no stored
// preferences, and the level file fetched at once, so a test that loads a shipped scene plays the
// same frames every run.
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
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

// The same, where the test fails if anything is logged while it runs: the shipped content has no
// missing picture, template or clip to report.
class SilentShippedContentTest : public ShippedContentTest {
 protected:
  void SetUp() override {
    ShippedContentTest::SetUp();
    Log::BeginCapture();
  }
  void TearDown() override {
    const std::vector<std::string> lines = Log::EndCapture();
    EXPECT_TRUE(lines.empty()) << lines.front();
    ShippedContentTest::TearDown();
  }
};

}  // namespace bb::test
