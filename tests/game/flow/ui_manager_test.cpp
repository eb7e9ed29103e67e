/*
 * Tests the interface object alone, on a canvas put together by hand instead of a loaded scene.
 * The canvas is built inactive, so a test can set preferences and fields before waking it. Waking
 * it publishes the interface to the game manager, and its first frame sets the timer, the coin
 * text and the fire button. The tests then call the heart, loading, ready and error methods and
 * read the outcome from the widgets. Coins, preferences and the time scale are global, so the
 * fixture resets them around the tests.
 */
#include "game/flow/ui_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

class UIManagerTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    PlayerPrefs::DeleteAll();
    GameManager::_gotCoin = 0;
    Build();
  }
  void Build() {
    root = GameObject::Create("Canvas");
    // Inactive before the component is added, so that it does not wake until a test activates the
    // canvas with its widgets in place.
    root->SetActive(false);
    ui = root->AddComponent<UIManager>();
    auto panel = [&](const char* n) { return GameObject::Create(n, root->transform); };
    auto text = [&](const char* n, GameObject* parent) {
      return GameObject::Create(n, parent->transform)->AddComponent<Text>();
    };
    ui->loadingPanel = panel("LoadingPanel");
    ui->readyPanel = panel("ReadyPanel");
    ui->readyPanel->SetActive(false);
    ui->lifeText = text("Life", ui->readyPanel);
    ui->coinValueText = text("Coins", ui->readyPanel);
    ui->timerText = text("Timer", ui->readyPanel);
    ui->timerText->text = "300";
    ui->loadingMessage = text("Message", ui->loadingPanel);
    // The message and the home button start hidden, so the load-error test can tell that
    // ShowLoadError brought them up.
    ui->loadingMessage->gameObject->SetActive(false);
    ui->loadingHomeButton = panel("Home");
    ui->loadingHomeButton->SetActive(false);
    ui->fireButton = GameObject::Create("Fire", root->transform)->AddComponent<Image>();
    // An unusual colour, so a match on the fire button cannot come from a default such as white.
    ui->normalColor = Color{0.2f, 0.3f, 0.4f, 1};
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    PlayerPrefs::DeleteAll();
    Time::timeScale = 1;
  }
  GameObject* root = nullptr;
  UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, WakeUpPublishesItself) {
  root->SetActive(true);
  EXPECT_EQ(GameManager::_UIManager.get(), ui);
}

TEST_F(UIManagerTest, HeartText) {
  root->SetActive(true);
  for (int n : {0, 2, 4, 17}) {
    ui->SetHeart(n);
    EXPECT_EQ(ui->lifeText->text, "x" + std::to_string(n));
  }
}

TEST_F(UIManagerTest, LoadingThenReadyPanels) {
  root->SetActive(true);
  ui->GameLoad();
  EXPECT_TRUE(ui->loadingPanel->activeSelf());
  EXPECT_FALSE(ui->readyPanel->activeSelf());
  ui->GameReady();
  EXPECT_FALSE(ui->loadingPanel->activeSelf());
  EXPECT_TRUE(ui->readyPanel->activeSelf());
}

TEST_F(UIManagerTest, StartSetsTimerCoinsAndFireButton) {
  struct Case {
    int moreTime;
    float timer;
  };
  // MoreTime works as a switch and not as a count: 7 adds the same hundred seconds as 1.
  for (Case c : {Case{0, 300}, Case{1, 400}, Case{7, 400}}) {
    PlayerPrefs::SetInt("MoreTime", c.moreTime);
    GameManager::_gotCoin = 41;
    ui->timeMax = 300;
    root->SetActive(true);
    Frames(1);
    // The countdown starts with the first frame.
    EXPECT_FLOAT_EQ(ui->currentTimer, c.timer - Time::deltaTime);
    EXPECT_EQ(ui->coinValueText->text, "41");
    EXPECT_EQ(ui->fireButton->color, ui->normalColor);
    // The reset removes this canvas, and Build points root and ui at a new, inactive one for the
    // next case.
    Runtime::Get().Reset();
    Build();
  }
}

TEST_F(UIManagerTest, CoinTextFollowsTheRunningTotalEveryFrame) {
  root->SetActive(true);
  Frames(1);
  // Changed without telling the interface, which has to pick the total up by itself on the next
  // frame.
  GameManager::_gotCoin = 7;
  Frames(1);
  EXPECT_EQ(ui->coinValueText->text, "7");
  EXPECT_EQ(ui->timerText->text, "300");  // the countdown comes with the level flow
}

TEST_F(UIManagerTest, LoadErrorKeepsTheLoadingPanelWithAWayHome) {
  root->SetActive(true);
  ui->GameLoad();
  ui->ShowLoadError("LEVEL 9\nCANNOT BE LOADED");
  EXPECT_TRUE(ui->loadingPanel->activeSelf());
  EXPECT_FALSE(ui->readyPanel->activeSelf());
  EXPECT_TRUE(ui->loadingMessage->gameObject->activeSelf());
  EXPECT_EQ(ui->loadingMessage->text, "LEVEL 9\nCANNOT BE LOADED");
  EXPECT_TRUE(ui->loadingHomeButton->activeSelf());
  // Time stopped in the level would stay stopped on the home screen, so QuitToHome must set the
  // scale back to 1 as well as ask for the scene.
  Time::timeScale = 0;
  ui->QuitToHome();
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_TRUE(SceneManager::hasPendingLoad());
}

TEST_F(UIManagerTest, MissingWidgetsAreSkipped) {
  GameObject* bare = GameObject::Create("Bare");
  // This object is active and has no widgets assigned, so every call below and both frames meet
  // null pointers. Getting to the end without a crash is the whole check.
  UIManager* b = bare->AddComponent<UIManager>();
  b->SetHeart(3);
  b->GameLoad();
  b->GameReady();
  b->ShowLoadError("x");
  Frames(2);
  SUCCEED();
}

}  // namespace
}  // namespace bb::test
