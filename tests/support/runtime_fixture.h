#pragma once
// A clean runtime for each test, driven at the headless frame time.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"

namespace bb::test {

constexpr double kFrame = 1.0 / 60.0;

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Get().Reset();
    SceneManager::Reset();
  }
  void TearDown() override {
    Runtime::Get().Reset();
    SceneManager::Reset();
    Time::Reset();
  }
  static void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) Runtime::Get().Frame(dt);
  }
};

// The same, reading the small presentation content under the fixtures (sprite sheets, clips,
// sounds); the content folder and the loaded resources are put back as they were.
class PresentationContentTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    _savedDataPath = Application::dataPath();
    Application::SetDataPath(BB_FIXTURES_DIR "/render/content");
    Resources::UnloadAll();
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    Resources::UnloadAll();
    Application::SetDataPath(_savedDataPath);
  }

 private:
  std::string _savedDataPath;
};

}  // namespace bb::test
