// The ways into the settings panel: the focus comes back to the button that opened it, and while
// the panel is up no pointer reaches the screen below, not even round its frame.
#include "game/frontend/settings_opener.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/settings_store.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/back_key.h"
#include "game/frontend/settings_panel.h"
#include "tests/support/run_app.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

// No input latch is registered here, so the helpers call Input::BeginFrame themselves before each
// frame that has to see a change.
class SettingsOpenerTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Application::SetDataPath(BB_CONTENT_DIR);
    ProjectSettings::Load(BB_CONTENT_DIR "/ProjectSettings.json");
    Application::SetPersistentDataPath(_dir.path());
    ASSERT_TRUE(SettingsStore::Open(_dir.File("settings.json")));
    Input::Reset();
    EventSystem::Get().Reset();
    Runtime::Get().AddSystem(&EventSystem::Get());
    Screen::SetWindowSize(1280, 720);  // 4 window pixels to a canvas pixel
    _canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override {
    // A test may end with the panel still up, as the last one does. It is closed while the event
    // system and the settings store are still in place.
    if (SettingsPanel* open = SettingsPanel::Instance()) open->Close();
    Runtime::Get().RemoveSystem(&EventSystem::Get());
    EventSystem::Get().Reset();
    Input::Reset();
    BackKey::Forget();
    RuntimeTest::TearDown();
    SettingsStore::Close();
    Application::SetPersistentDataPath("");
    Application::SetDataPath("");
  }
  // With anchors and pivot at zero, the box is measured in canvas pixels from the canvas's
  // bottom-left corner. The counter is optional; when given, the listener keeps its address, so it
  // must outlive the last click.
  Button* MakeButton(const std::string& name, Rect box, int* clicks) {
    GameObject* go = GameObject::Create(name, _canvas->transform);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {box.x, box.y};
    rt->sizeDelta = {box.width, box.height};
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  // Two frames run: one with the button down and one with it released, so the next press starts
  // from a released button.
  void Press(InputButton button) {
    Input::SetButton(Input::DefaultSource(), button, true);
    Input::BeginFrame();
    Frames(1);
    Input::SetButton(Input::DefaultSource(), button, false);
    Input::BeginFrame();
    Frames(1);
  }
  // Takes window pixels, with y running down from the top. Both halves of the click are sent
  // before the frame runs.
  void ClickWindow(Vector2 pixel) {
    EventSystem::Get().PointerDown(pixel);
    EventSystem::Get().PointerUp(pixel);
    Frames(1);
  }
  TempDir _dir;
  Canvas* _canvas = nullptr;
};

TEST_F(SettingsOpenerTest, ABackKeyClosesThePanelAndTheFocusReturnsToTheOpener) {
  Button* first = MakeButton("First", {20, 80, 32, 32}, nullptr);
  Button* opener = MakeButton("Opener", {100, 80, 32, 32}, nullptr);
  opener->gameObject->AddComponent<SettingsOpener>();
  opener->onClick.AddListener([opener] { opener->GetComponent<SettingsOpener>()->Open(); });
  // Another button has the focus before the click, so the last check can tell a return to the
  // opener from a return to whatever was focused earlier.
  EventSystem::Get().SetSelectedGameObject(first->gameObject);
  Frames(1);
  // Divided by 4, this is canvas x 116 and, counted up from the bottom of 180, y 88: inside the
  // box of 100 to 132 by 80 to 112.
  ClickWindow({464, 368});  // the opener's middle
  ASSERT_TRUE(SettingsPanel::IsOpen());
  EXPECT_NE(EventSystem::Get().currentSelected(), opener) << "the panel's first row has the focus";
  Press(InputButton::Cancel);
  EXPECT_FALSE(SettingsPanel::IsOpen());
  EXPECT_EQ(EventSystem::Get().currentSelected(), opener);
}

TEST_F(SettingsOpenerTest, TheHomeScreensOpenerGivesTheFocusBackToTheButtonFocusedAtTheTime) {
  Button* settings = MakeButton("SettingsButton", {100, 80, 32, 32}, nullptr);
  EventSystem::Get().SetSelectedGameObject(settings->gameObject);
  // No button is passed and this one has no SettingsOpener, so the focus at the time of the call
  // is the only link back to it.
  OpenSettingsFromFocus();
  ASSERT_TRUE(SettingsPanel::IsOpen());
  Press(InputButton::Pause);  // the pause key goes back too
  EXPECT_FALSE(SettingsPanel::IsOpen());
  EXPECT_EQ(EventSystem::Get().currentSelected(), settings);
}

// A pause button in the screen's top-right corner, just outside the panel's frame.
TEST_F(SettingsOpenerTest, NoClickReachesTheScreenBelowRoundThePanelsFrame) {
  int under = 0;
  MakeButton("PauseButton", {315, 170, 5, 10}, &under);
  // Canvas point (319.5, 179), inside the button's 315 to 320 by 170 to 180.
  ClickWindow({1278, 4});
  ASSERT_EQ(under, 1) << "the corner reaches the button while nothing covers it";
  SettingsPanel::Open();
  Frames(1);
  ClickWindow({1278, 4});
  // The count stays at 1 and the panel stays open: a click outside the frame is neither passed
  // down nor taken as a wish to close.
  EXPECT_EQ(under, 1);
  EXPECT_TRUE(SettingsPanel::IsOpen());
}

}  // namespace
}  // namespace bb::test
