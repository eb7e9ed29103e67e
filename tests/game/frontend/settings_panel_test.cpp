// The settings panel with keyboard, controller and mouse, and what it leaves in the settings file.
#include "game/frontend/settings_panel.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/resources.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_mix.h"
#include "engine/backends/sdl/sdl_events.h"
#include "engine/backends/video_output.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/render_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/bare_x_server.h"
#include "tests/support/run_app.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

// A window stand-in that only remembers fullscreen.
class FakeWindow : public VideoOutput {
 public:
  bool full = false;
  // There is no renderer to draw with, so tests using this window check only the state passed to
  // it.
  SDL_Renderer* renderer() override { return nullptr; }
  void OutputSize(int& w, int& h) override { w = 1280, h = 720; }
  void Present() override {}
  bool SavePng(const std::string&, std::string*) override { return false; }
  void SetFullscreen(bool f) override { full = f; }
  bool IsFullscreen() override { return full; }
};

// The panel acts on process-wide state: the time scale, the audio mix, the input bindings and the
// open settings store. Each test gets its own settings file in a temporary directory, so stored
// values start from the defaults.
class SettingsPanelTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Application::SetDataPath(BB_CONTENT_DIR);
    ProjectSettings::Load(BB_CONTENT_DIR "/ProjectSettings.json");  // the scenes name its layers
    Application::SetPersistentDataPath(_dir.path());
    // Capture starts before the store is opened, so anything logged while opening is caught too.
    Log::BeginCapture();
    ASSERT_TRUE(SettingsStore::Open(_dir.File("settings.json")));
    Input::Reset();
    EventSystem::Get().Reset();
    Runtime::Get().AddSystem(&EventSystem::Get());
  }
  void TearDown() override {
    Runtime::Get().RemoveSystem(&EventSystem::Get());
    EventSystem::Get().Reset();
    Input::Reset();
    // The fullscreen test's window is a local of the test body and has ended by now, so the
    // pointer is dropped before the runtime is torn down.
    RenderSystem::Get().SetOutput(nullptr);
    RuntimeTest::TearDown();
    SettingsStore::Close();
    // The mix is not part of the runtime or the store, and tests leave it at values such as 0 or
    // 0.7.
    AudioMix::SetMusicVolume(1);
    AudioMix::SetEffectsVolume(1);
    Log::EndCapture();
    Application::SetPersistentDataPath("");
    Application::SetDataPath("");
  }
  // One frame with a button held on the virtual layer (let go again in the next).
  void Press(InputButton button) {
    Input::SetButton(Input::DefaultSource(), button, true);
    Input::BeginFrame();
    Frames(1);
    Input::SetButton(Input::DefaultSource(), button, false);
    Input::BeginFrame();
    Frames(1);
  }
  // The axis goes back to 0 for a second frame, which makes each call a separate step: three
  // pushes to the left move a volume three times.
  void Push(InputAxis axis, float value) {
    Input::SetAxis(Input::DefaultSource(), axis, value);
    Input::BeginFrame();
    Frames(1);
    Input::SetAxis(Input::DefaultSource(), axis, 0);
    Input::BeginFrame();
    Frames(1);
  }
  // Sends a real key event, because a rebinding needs to know which key was pressed, while Press
  // names only the button it stands for. No frame is run; the tests read waiting() straight after
  // the call.
  static void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SdlEvents::Dispatch(e);
  }
  static void PadButton(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    SdlEvents::Dispatch(e);
  }
  // Flushes first so that changes still held in memory are in the file. Parsing throws if the file
  // is missing or malformed, which fails the test.
  static nlohmann::json File(const std::string& path) {
    SettingsStore::Flush();
    std::ifstream in(path);
    return nlohmann::json::parse(in);
  }
  // Action rows follow one another in the order of ControlAction, starting at FirstAction, so the
  // enum and the rows must keep the same order.
  static int ActionRow(ControlAction a) { return int(SettingsPanel::Row::FirstAction) + int(a); }

  TempDir _dir;
};

TEST_F(SettingsPanelTest, OpeningStopsPlayAndClosingGivesItBackAndCallsTheCaller) {
  // A scale other than 1 shows that closing restores the earlier value and does not simply reset
  // it to normal speed.
  Time::timeScale = 0.5f;
  int closed = 0;
  SettingsPanel* panel = SettingsPanel::Open([&] { ++closed; });
  ASSERT_TRUE(SettingsPanel::IsOpen());
  // The second call passes no callback, yet the first one must still run: closed is 1 at the end.
  EXPECT_EQ(SettingsPanel::Open(), panel);  // one panel at a time
  EXPECT_EQ(Time::timeScale, 0);
  Frames(1);
  Press(InputButton::Cancel);
  EXPECT_FALSE(SettingsPanel::IsOpen());
  EXPECT_EQ(Time::timeScale, 0.5f);
  EXPECT_EQ(closed, 1);
}

TEST_F(SettingsPanelTest, APanelGoneWithItsSceneGivesPlayBack) {
  Time::timeScale = 1;
  SettingsPanel::Open();
  // Loading a scene removes the panel without anyone calling Close, so the time scale must also be
  // restored on this path, or the new scene would stand still.
  ASSERT_TRUE(SceneManager::LoadSceneNow("Home"));
  EXPECT_FALSE(SettingsPanel::IsOpen());
  EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(SettingsPanelTest, UpAndDownChooseARowLeftAndRightChangeIt) {
  SettingsPanel* panel = SettingsPanel::Open();
  Frames(1);
  Push(InputAxis::Vertical, -1);  // down: the music
  EXPECT_EQ(panel->selected(), int(SettingsPanel::Row::Music));
  // Each push takes 10 off: 100, 90, 80, 70. The store and the file keep whole percents, while the
  // mix works with a fraction, 0.7.
  for (int i = 0; i < 3; ++i) Push(InputAxis::Horizontal, -1);
  EXPECT_EQ(SettingsStore::Get().musicVolume, 70);
  EXPECT_FLOAT_EQ(AudioMix::musicVolume(), 0.7f);
  EXPECT_EQ(panel->RowText(int(SettingsPanel::Row::Music)), "MUSIC 70%");
  Push(InputAxis::Vertical, 1);
  // The first push went from the music to the top row, so this second one is the step that wraps.
  Push(InputAxis::Vertical, 1);  // up past the first row comes round to the last
  EXPECT_EQ(panel->selected(), SettingsPanel::kBackRow);
  EXPECT_EQ(File(_dir.File("settings.json"))["volume"]["music"], 70);
}

TEST_F(SettingsPanelTest, VolumesStayWithinNoughtToAHundredAndAClickGoesRound) {
  SettingsPanel* panel = SettingsPanel::Open();
  const int effects = int(SettingsPanel::Row::Effects);
  // Change stops at the ends, so a step up from 100 stays at 100 and a step down from 0 stays at
  // 0. Activate has only one direction, so from 100 it wraps to 0; otherwise a mouse user could
  // not turn the volume down.
  panel->Change(effects, +1);
  EXPECT_EQ(SettingsStore::Get().effectsVolume, 100);
  panel->Activate(effects);  // a click on the row
  EXPECT_EQ(SettingsStore::Get().effectsVolume, 0);
  panel->Change(effects, -1);
  EXPECT_EQ(SettingsStore::Get().effectsVolume, 0);
  EXPECT_FLOAT_EQ(AudioMix::effectsVolume(), 0);
}

TEST_F(SettingsPanelTest, FullscreenGoesToTheWindowAndIsRemembered) {
  FakeWindow window;
  RenderSystem::Get().SetOutput(&window);
  SettingsPanel* panel = SettingsPanel::Open();
  // Submit acts on the selected row, so the row is chosen first. The window starts with full
  // false, and one press turns it on.
  panel->Select(int(SettingsPanel::Row::Fullscreen));
  Frames(1);
  Press(InputButton::Submit);
  EXPECT_TRUE(window.full);
  EXPECT_EQ(File(_dir.File("settings.json"))["fullscreen"], true);
  EXPECT_EQ(panel->RowText(int(SettingsPanel::Row::Fullscreen)), "FULLSCREEN ON");
}

TEST_F(SettingsPanelTest, ARebindingTakesTheNextKeyAndIsKeptAfterARestart) {
  SettingsPanel* panel = SettingsPanel::Open();
  const int jump = ActionRow(ControlAction::Jump);
  // A row reads as the action, its keys joined by " / ", then its pad button: here the keys are
  // SPACE and Z and the pad button is A. After the rebinding K replaces both keys and the A stays.
  EXPECT_EQ(panel->RowText(jump), "JUMP SPACE / Z A");
  panel->Select(jump);
  Frames(1);
  Press(InputButton::Submit);
  ASSERT_EQ(panel->waiting(), ControlAction::Jump);
  Key(SDLK_F11);                  // the window's own keys are never taken
  Key(SDLK_RETURN, KMOD_LALT);
  Key(SDLK_F5);
  // A refused key leaves the wait running, so the next acceptable one still decides.
  EXPECT_EQ(panel->waiting(), ControlAction::Jump);
  Key(SDLK_k);
  EXPECT_FALSE(panel->waiting());
  Frames(1);
  EXPECT_TRUE(SettingsPanel::IsOpen());
  EXPECT_EQ(panel->RowText(jump), "JUMP K A");
  nlohmann::json file = File(_dir.File("settings.json"));
  EXPECT_EQ(file["bindings"]["keyboard"]["buttons"]["Jump"], nlohmann::json::array({"K"}));
  // Closing and reopening the store makes the last check read the binding from disk, not from
  // memory.
  SettingsStore::Close();
  ASSERT_TRUE(SettingsStore::Open(_dir.File("settings.json")));
  EXPECT_EQ(KeyLabel(CurrentBindings(SettingsStore::Get()), ControlAction::Jump), "K");
}

TEST_F(SettingsPanelTest, EscapeKeepsTheOldBindingAndDoesNotLeaveThePanel) {
  SettingsPanel* panel = SettingsPanel::Open();
  panel->Activate(ActionRow(ControlAction::Fire));
  ASSERT_TRUE(panel->waiting());
  Key(SDLK_ESCAPE);
  // One Escape arrives twice: as a key event, which ends the wait, and as Cancel in the following
  // frame, which would close the panel if it were not ignored there.
  Input::SetButton(Input::DefaultSource(), InputButton::Cancel, true);  // the same Escape, as Cancel
  Input::BeginFrame();
  Frames(1);
  Input::SetButton(Input::DefaultSource(), InputButton::Cancel, false);
  EXPECT_TRUE(SettingsPanel::IsOpen());
  EXPECT_FALSE(panel->waiting());
  EXPECT_EQ(panel->RowText(ActionRow(ControlAction::Fire)), "FIRE LEFT CTRL / C B");
}

// The counterpart of the test above: ignoring Cancel must not outlast the rebinding. K ends the
// wait and no Cancel comes with it, so after one more frame a Cancel has to close the panel as
// usual.
TEST_F(SettingsPanelTest, TheFirstEscapeAfterARebindingClosesThePanel) {
  SettingsPanel* panel = SettingsPanel::Open();
  panel->Select(ActionRow(ControlAction::Jump));
  Frames(1);
  Press(InputButton::Submit);
  ASSERT_TRUE(panel->waiting());
  Key(SDLK_k);
  ASSERT_FALSE(panel->waiting());
  Frames(1);
  Press(InputButton::Cancel);
  EXPECT_FALSE(SettingsPanel::IsOpen());
}

TEST_F(SettingsPanelTest, TheChosenRowIsMarkedByItsBarAloneAndNoBarReachesAnotherRow) {
  SettingsPanel* panel = SettingsPanel::Open();
  Frames(1);
  panel->Select(2);
  Frames(1);
  // The event system's focus has to follow Select, since the focused button is the one whose mark
  // is shown.
  Button* focused = EventSystem::Get().currentSelected();
  ASSERT_NE(focused, nullptr);
  ASSERT_NE(focused->focusMark, nullptr);  // the canvas draws no second frame round it
  EXPECT_TRUE(focused->focusMark->activeSelf());
  int bars = 0;
  Rect previous{};
  for (int row = 0; row < SettingsPanel::kRowCount; ++row) {
    GameObject* rowObject = GameObject::Find("Row" + std::to_string(row));
    ASSERT_NE(rowObject, nullptr);
    Button* b = rowObject->GetComponent<Button>();
    if (b->focusMark->activeSelf()) ++bars;
    // Hidden bars are measured as well, so the spacing is checked for every row and not just the
    // chosen one.
    Rect r = RectTransform::CanvasRectOf(b->focusMark);
    if (row > 0) {
      // Canvas y grows upwards and rows run down the panel, so a bar's top may touch but not pass
      // the bottom of the bar above. Row 0 has none above it.
      EXPECT_LE(r.yMax(), previous.y) << "row " << row;
    }
    previous = r;
  }
  EXPECT_EQ(bars, 1);
}

TEST_F(SettingsPanelTest, APadButtonRebindsThePadAndDownRebindsCrouchAndTheDownButton) {
  SettingsPanel* panel = SettingsPanel::Open();
  // Down is stored in two places, as a button and as the negative half of the vertical axis. Both
  // must change together, or crouching and the down direction would answer to different pad
  // buttons.
  panel->Activate(ActionRow(ControlAction::Down));
  PadButton(SDL_CONTROLLER_BUTTON_Y);
  nlohmann::json pad = SettingsStore::Get().bindings["controller"];
  // The file holds the lower-case name "y"; the panel's label for it is "Y".
  EXPECT_EQ(pad["buttons"]["Down"], nlohmann::json::array({"y"}));
  EXPECT_EQ(pad["axes"]["Vertical"]["negative"], nlohmann::json::array({"y"}));
  Bindings b = CurrentBindings(SettingsStore::Get());
  EXPECT_EQ(PadLabel(b, ControlAction::Down), "Y");
  EXPECT_EQ(KeyLabel(b, ControlAction::Down), "DOWN / S");  // the keys stay
  EXPECT_EQ(b.controller.axes[size_t(InputAxis::Vertical)].sticks.size(), 1u);  // and the stick
}

TEST_F(SettingsPanelTest, ResetBringsBackTheDefaults) {
  SettingsPanel* panel = SettingsPanel::Open();
  panel->Activate(ActionRow(ControlAction::Run));
  Key(SDLK_q);
  EXPECT_EQ(panel->RowText(ActionRow(ControlAction::Run)), "RUN Q X");
  panel->Activate(SettingsPanel::kResetRow);
  EXPECT_EQ(panel->RowText(ActionRow(ControlAction::Run)), "RUN LEFT SHIFT / X X");
  // Defaults are stored as the absence of an override: after a reset the file lists no bindings at
  // all.
  EXPECT_TRUE(File(_dir.File("settings.json"))["bindings"].empty());
}

// Windowed runs on a bare X server of 1024 x 768: what the window was is what the next run opens,
// and a launch flag decides for its own run only.
TEST(SettingsRun, FullscreenIsRememberedAndTheFlagsDecideForOneRunOnly) {
  BareXServer server;
  if (server.display().empty()) GTEST_SKIP() << "no Xvfb to run a bare X server";
  TempDir dir;
  // Runs the app for five frames and returns its screenshot's size, such as "640x360". The
  // settings file is not named in the arguments; the app uses the settings.json beside the
  // preferences file.
  auto run = [&](std::vector<std::string> extra) {
    std::vector<std::string> args{BB_APP_PATH, "--frames", "5", "--data", BB_CONTENT_DIR, "--prefs",
                                  dir.File("prefs.json"), "--screenshot", dir.File("shot.png")};
    args.insert(args.end(), extra.begin(), extra.end());
    // A fatal ASSERT cannot be used in a lambda that returns a value, so a failed run is recorded
    // and the size is still read.
    EXPECT_EQ(RunWithEnvironment(args, WindowEnvironment(server), dir.File("out")), 0);
    std::ifstream png(dir.File("shot.png"), std::ios::binary);
    // Zeroed, so a screenshot that cannot be read gives "0x0" and fails the comparison.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    auto be = [&](int at) {
      // Joins four bytes, highest first: 0, 0, 4, 0 gives 4 << 8, which is 1024.
      return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 | int(header[at + 3]);
    };
    return std::to_string(be(16)) + "x" + std::to_string(be(20));  // the PNG's IHDR width and height
  };
  EXPECT_EQ(run({"--fullscreen"}), "1024x768");
  EXPECT_FALSE(std::filesystem::exists(dir.File("settings.json")));  // the flag changed nothing stored
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // next run starts.
  std::ofstream(dir.File("settings.json")) << R"({"fullscreen": true, "window": {"width": 640, "height": 360}})";
  EXPECT_EQ(run({}), "1024x768");
  // The flag overrides the stored fullscreen, and the window then takes the stored 640 x 360. The
  // file must still say fullscreen afterwards.
  EXPECT_EQ(run({"--window"}), "640x360");
  std::ifstream in(dir.File("settings.json"));
  EXPECT_EQ(nlohmann::json::parse(in)["fullscreen"], true);
}

}  // namespace
}  // namespace bb::test
