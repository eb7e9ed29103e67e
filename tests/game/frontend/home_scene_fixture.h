/*
 * Runs the home scene frame by frame from a known state. SetUp clears the stored preferences,
 * input and resources and plugs in the replacement services, and TearDown undoes this because that
 * state is shared by the whole process and outlives the fixture. A test writes its preferences
 * first, then calls OpenHome, and only then uses Levels, Shop or Label, which go through the live
 * manager without a null check. Input set between frames is picked up by the latch when the next
 * frame begins.
 */
#pragma once
// The shipped "Home" scene in a clean runtime, with the local ad and social stand-ins on a clock
// the test moves, and links caught instead of opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/local_ad_layer.h"
#include "engine/platform/local_social_service.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/back_key.h"
#include "game/frontend/home_manager.h"
#include "game/frontend/level_panel.h"
#include "game/frontend/shop_manager.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {

// Latches input at the start of each frame, as the game's frame loop does.
class InputLatch : public EngineSystem {
 public:
  void BeginFrame() override { Input::BeginFrame(); }
};

class HomeSceneTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Log::SetQuiet(true);
    Input::Reset();
    PlayerPrefs::DeleteAll();
    Application::SetDataPath(BB_CONTENT_DIR);
    Resources::UnloadAll();
    ProjectSettings::Load(Resources::ContentPath("ProjectSettings.json"));
    EventSystem::Get().Reset();
    // The runtime is handed the address of a fixture member, so TearDown has to take it out again
    // before the fixture is destroyed.
    Runtime::Get().AddSystem(&latch);
    Runtime::Get().AddSystem(&EventSystem::Get());
    // The lambda reads clock on each call, so assigning to clock moves ad time; running frames
    // leaves it where it is.
    ads.SetClock([this] { return clock; });
    AdLayer::SetCurrent(&ads);
    SocialService::SetCurrent(&social);
    Application::SetLinkOpener([this](const std::string& url) {
      links.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    Runtime::Get().RemoveSystem(&EventSystem::Get());
    Runtime::Get().RemoveSystem(&latch);
    EventSystem::Get().Reset();
    Input::Reset();
    BackKey::Forget();
    AdLayer::SetCurrent(nullptr);
    SocialService::SetCurrent(nullptr);
    Application::SetLinkOpener(nullptr);
    Application::ResetQuit();
    Resources::UnloadAll();
    Application::SetDataPath("");
    PlayerPrefs::DeleteAll();
    Log::SetQuiet(false);
  }

  // Loads "Home" and runs its first frames (every Start).
  void OpenHome() {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Home"));
    Frames(2);
    ASSERT_NE(Home(), nullptr);
  }
  static HomeManager* Home() { return HomeManager::Instance(); }
  // The path is relative to "Canvas"; a missing canvas or child gives null.
  static GameObject* Object(const std::string& path) {
    GameObject* canvas = GameObject::Find("Canvas");
    Transform* t = canvas ? canvas->transform->Find(path) : nullptr;
    return t ? t->gameObject : nullptr;
  }
  static LevelPanel* Levels() { return Home()->levelPanel->GetComponent<LevelPanel>(); }
  static ShopManager* Shop() { return Home()->shopPanel->GetComponent<ShopManager>(); }
  void OpenLevels() {
    Home()->ShowLevelPanel();
    Frames(1);
  }
  void OpenShop() {
    Home()->OpenShop();
    Shop()->UpdateCoin();
    Frames(1);
  }
  // Offers count from 1 to 3: offer 2 reads index 1, "Buy4LifeButton".
  static std::string Label(int offer) {
    const char* buttons[] = {"Buy3LifeButton", "Buy4LifeButton", "BuyMoreTimeButton"};
    return Object(std::string("ShopPanel/Frame/") + buttons[offer - 1] + "/Label")->GetComponent<Text>()->text;
  }
  // Held for one frame, then released for the given number, so three frames run by default.
  static void Tap(const char* button, int frames = 2) {
    Input::SetButton(button, true);
    Frames(1);
    Input::SetButton(button, false);
    Frames(frames);
  }

  InputLatch latch;
  double clock = 0;
  LocalAdLayer ads{11};
  LocalSocialService social;
  std::vector<std::string> links;
};

}  // namespace bb::test
