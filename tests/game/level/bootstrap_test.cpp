// The parts of the "Game" scene's start-up that live outside the loader: the game manager's
// shared state and the level intro.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/flow/ui_manager.h"
#include "game/level/level_load.h"
#include "game/level/open_game.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

// Checks the game manager's starting values, the level-load reference and the intro's timeline
// against a runtime built by hand. The fixture clears the preferences around each test, so a test
// stores its keys before it creates the component that reads them. The intro tests build their
// objects under an inactive panel, show it, then step frames and compare positions with game time.
// The timeline they expect is a two-second hold, then the slide, with the intro hidden half a
// second after the slide begins.
class BootstrapTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    PlayerPrefs::DeleteAll();
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    PlayerPrefs::DeleteAll();
    // The frame rate is static and a test lowers it to 30, so it is put back for whatever runs
    // next.
    Application::targetFrameRate = 60;
  }
};

TEST_F(BootstrapTest, GameManagerStartsHeartsAndCoins) {
  struct Case {
    std::optional<int> life;
    int hearts;
  };
  // Only 2, 3 and 4 are kept as stored. A missing value and anything outside that range, such as
  // 5, 0 or -4, gives 2 hearts.
  const Case cases[] = {{std::nullopt, 2}, {2, 2}, {3, 3}, {4, 4}, {5, 2}, {0, 2}, {-4, 2}};
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    if (c.life) PlayerPrefs::SetInt("Life", *c.life);
    PlayerPrefs::SetInt("Coin", 250);
    // Both start at the wrong value, so the checks below pass only if the game manager really sets
    // them.
    GameManager::isGameOver = true;
    Application::targetFrameRate = 30;
    GameObject* uiObject = GameObject::Create("UI");
    UIManager* ui = uiObject->AddComponent<UIManager>();
    ui->lifeText = GameObject::Create("Life", uiObject->transform)->AddComponent<Text>();
    GameObject* gm = GameObject::Create("GameManager");
    gm->AddComponent<GameManager>();
    // Checked before any frame has run: the rate must be set as the component is added, while the
    // hearts and coins are read after one frame.
    EXPECT_EQ(Application::targetFrameRate, 60);
    Frames(1);
    EXPECT_EQ(GameManager::_heart, c.hearts);
    EXPECT_EQ(ui->lifeText->text, "x" + std::to_string(c.hearts));
    EXPECT_EQ(GameManager::_gotCoin, 250);
    EXPECT_FALSE(GameManager::isGameOver);
    // Clears this pass's objects so the next case starts with a fresh manager and UI.
    Runtime::Get().Reset();
  }
}

TEST_F(BootstrapTest, LevelLoadPublishesItsPositions) {
  GameObject* go = GameObject::Create("LevelLoad");
  LevelLoad* ll = go->AddComponent<LevelLoad>();
  EXPECT_EQ(GameManager::_levelLoad.get(), ll);
  Runtime::Get().Reset();
  EXPECT_EQ(GameManager::_levelLoad.get(), nullptr);  // gone with its scene
}

class OpenGameTest : public BootstrapTest {
 protected:
  // The intro inside a hidden ready panel, as the scene has it.
  void Build(float slideTime) {
    panel = GameObject::Create("ReadyPanel");
    // Hidden before the intro is added, so its fields can be filled in before it first becomes
    // active.
    panel->SetActive(false);
    GameObject* intro = GameObject::Create("Intro", panel->transform);
    open = intro->AddComponent<OpenGame>();
    open->_time = slideTime;
    open->_top = GameObject::Create("Top", intro->transform)->AddComponent<RectTransform>();
    open->_top->anchoredPosition = {0, 40};
    open->_bottom = GameObject::Create("Bottom", intro->transform)->AddComponent<RectTransform>();
    open->_bottom->anchoredPosition = {0, -40};
    open->levelText = GameObject::Create("Text", open->_top->gameObject->transform)->AddComponent<Text>();
  }
  GameObject* panel = nullptr;
  OpenGame* open = nullptr;
};

TEST_F(OpenGameTest, ShowsTheLevelLineWhenThePanelFirstShows) {
  PlayerPrefs::SetInt("CurrentLevel", 12);
  Build(0.5f);
  Frames(10);
  EXPECT_EQ(open->levelText->text, "");  // nothing while the panel is hidden
  panel->SetActive(true);
  // No frame runs in between, so the text must be written during activation itself.
  EXPECT_EQ(open->levelText->text, "LEVEL 12 READY!!!");
}

TEST_F(OpenGameTest, HalvesSlideAfterTwoSecondsAndTheIntroGoesHalfASecondLater) {
  PlayerPrefs::SetInt("CurrentLevel", 7);
  Build(2.0f);  // longer than the half second the intro stays
  panel->SetActive(true);
  float shownAt = Time::time;
  // 40 is the height set in Build, so the first different value marks the frame in which the slide
  // starts.
  while (open->_top->anchoredPosition.y == 40) {
    Frames(1);
    // Ends the loop with a failure if the slide never starts.
    ASSERT_LT(Time::time - shownAt, 3);
  }
  float slideAt = Time::time;
  EXPECT_NEAR(slideAt - shownAt, 2.0f, 1.5f / 60);
  EXPECT_LT(open->_bottom->anchoredPosition.y, -40);
  while (open->gameObject->activeSelf()) {
    Frames(1);
    ASSERT_LT(Time::time - shownAt, 4);
  }
  EXPECT_NEAR(Time::time - slideAt, 0.5f, 1.5f / 60);
  // Stopped a quarter of the way: 0.5 s of a 2 s slide.
  EXPECT_NEAR(open->_top->anchoredPosition.y, 40 + 500 * 0.25f, 500 / 60.0f);
  float top = open->_top->anchoredPosition.y;
  Frames(30);
  // Hiding the intro must also stop its slide: 30 more frames leave the half where it was.
  EXPECT_EQ(open->_top->anchoredPosition.y, top);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(OpenGameTest, SlideUsesItsOwnDurationAndEndsExactly) {
  Build(0.25f);
  panel->SetActive(true);
  // The slide runs from about 2 s to 2.25 s, so it finishes before the intro is hidden.
  Frames(150);  // 2.5 s: slides done, intro hidden
  EXPECT_FALSE(open->gameObject->activeSelf());
  EXPECT_EQ(open->_top->anchoredPosition, Vector2(0, 540));
  EXPECT_EQ(open->_bottom->anchoredPosition, Vector2(0, -540));
}

TEST_F(OpenGameTest, ZeroDurationJumpsToTheEndInTheFirstFrameOfTheSlide) {
  Build(0);
  panel->SetActive(true);
  while (open->_top->anchoredPosition.y == 40) Frames(1);
  // The loop stops at the first movement, so any in-between position would fail here.
  EXPECT_EQ(open->_top->anchoredPosition, Vector2(0, 540));
  EXPECT_EQ(open->_bottom->anchoredPosition, Vector2(0, -540));
}

TEST_F(OpenGameTest, TimeStandingStillHoldsTheIntro) {
  Build(0.5f);
  panel->SetActive(true);
  Time::timeScale = 0;
  // At normal speed 300 frames are about 5 s, well past the whole intro.
  Frames(300);
  EXPECT_EQ(open->_top->anchoredPosition.y, 40);
  EXPECT_TRUE(open->gameObject->activeSelf());
  Time::timeScale = 1;
}

}  // namespace
}  // namespace bb::test
