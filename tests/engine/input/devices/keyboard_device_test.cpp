/*
 * Feeds hand-made SDL key and window events to a KeyboardDevice and reads the outcome back through
 * Input, the shared layer that the device writes to. The order is the same throughout: Handle the
 * events, call Input::BeginFrame to latch them, then read axes and buttons, since readers see only
 * the latched frame. A table of key sequences checks the axis and the jump button frame by frame;
 * the tests after it look at double bindings, the Alt+Return shortcut, rebinding and a second
 * source. Devices are built from Bindings::Defaults(), in places edited first, so the expectations
 * pin the default keys too.
 */
#include "engine/input/devices/keyboard_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/input/devices/device_events.h"

namespace bb::test {
namespace {

// Before each frame's latch, space-separated actions: "+Key" down, "-Key" up, "~Key" an auto
// repeat, "blur" the window losing focus. Keys by SDL's names.
void Act(KeyboardDevice& keyboard, const std::string& actions) {
  // Words are split at whitespace, so an empty string gives none, and a frame written as ""
  // latches with nothing new.
  std::istringstream words(actions);
  std::string word;
  while (words >> word) {
    if (word == "blur") {
      keyboard.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
      continue;
    }
    // Dropping the first character turns "-Left" into "Left". "blur" has no sign and must be
    // caught above, or it would be looked up as "lur".
    SDL_Keycode key = SDL_GetKeyFromName(word.substr(1).c_str());
    // ASSERT_NE returns from Act alone: a misspelt key fails the test, but the caller still runs
    // its remaining frames.
    ASSERT_NE(key, SDLK_UNKNOWN) << word;
    keyboard.Handle(KeyEvent(key, word[0] != '-', word[0] == '~'));
  }
}

// One row of the table. frames, horizontal and jump need the same length, because the test
// collects one axis value and one letter per frame and compares the sequences whole.
struct KeyCase {
  const char* name;
  std::vector<std::string> frames;  // actions before each latch
  std::vector<float> horizontal;    // "Horizontal" after each latch
  const char* jump;                 // "Jump" letters after each latch
};
// GoogleTest finds this overload by argument-dependent lookup and shows the row's name in
// failures.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyboardCases : public DeviceTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardCases, DriveTheLayer) {
  const KeyCase& c = GetParam();
  // A new device for each row, so that no key is still held in it from the row before.
  KeyboardDevice keyboard(Bindings::Defaults().keyboard);
  std::vector<float> horizontal;
  std::string jump;
  for (const std::string& actions : c.frames) {
    Act(keyboard, actions);
    Input::BeginFrame();
    horizontal.push_back(Input::GetAxisRaw(InputAxis::Horizontal));
    jump += ButtonLetter(InputButton::Jump);
  }
  EXPECT_EQ(horizontal, c.horizontal);
  EXPECT_EQ(jump, c.jump);
}

// In LastPressedOppositeWins, Right gives 1, Left on top of it gives -1, letting go of Left falls
// back to the held Right and gives 1 again, and the last release gives 0. In
// BlurLetsGoOfEverything the blur shows the one U; the late "-Right -Space" then finds nothing
// held and adds no edge. The lambda turns row names into test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardCases,
    ::testing::Values(
        KeyCase{"JumpEdges", {"+Space", "", "-Space", ""}, {0, 0, 0, 0}, "DHU."},
        KeyCase{"SecondJumpKeyKeepsItHeld", {"+Space", "+Z", "-Space", "-Z"}, {0, 0, 0, 0}, "DHHU"},
        KeyCase{"ArrowAndLetterMoveAlike", {"+Left", "-Left +D", "-D"}, {-1, 1, 0}, "..."},
        KeyCase{"LastPressedOppositeWins", {"+Right", "+Left", "-Left", "-Right"}, {1, -1, 1, 0}, "...."},
        KeyCase{"ReleasingTheEarlierKeepsTheLater", {"+Right", "+Left", "-Right", "-Left"}, {1, -1, -1, 0}, "...."},
        KeyCase{"SameSideKeysOverlap", {"+Left", "+A", "-Left", "-A"}, {-1, -1, -1, 0}, "...."},
        KeyCase{"RepeatDoesNotTurnRound", {"+Right", "+Left", "~Right"}, {1, -1, -1}, "..."},
        KeyCase{"BlurLetsGoOfEverything", {"+Right +Space", "blur", "-Right -Space", "+Left"}, {1, 0, 0, -1}, "DU.."},
        KeyCase{"UnboundKeysDoNothing", {"+F5 +Q", "-F5 -Q"}, {0, 0}, ".."}),
    [](const auto& info) { return std::string(info.param.name); });

// One key may feed an axis and a button: S gives Vertical -1 and a press of Down in the same
// frame.
TEST_F(DeviceTest, DownKeysCrouchAndPressDownTogether) {
  KeyboardDevice keyboard(Bindings::Defaults().keyboard);
  keyboard.Handle(KeyEvent(SDLK_s, true));
  Input::BeginFrame();
  EXPECT_EQ(Input::GetAxisRaw(InputAxis::Vertical), -1);
  EXPECT_TRUE(Input::GetButtonDown(InputButton::Down));
  // Up only looks up: it is no jump key.
  keyboard.Handle(KeyEvent(SDLK_s, false));
  // S goes up and Up goes down before one latch, so Vertical turns from -1 to 1 with no frame at
  // 0.
  keyboard.Handle(KeyEvent(SDLK_UP, true));
  Input::BeginFrame();
  EXPECT_EQ(Input::GetAxisRaw(InputAxis::Vertical), 1);
  EXPECT_FALSE(Input::GetButton(InputButton::Jump));
}

TEST_F(DeviceTest, EscapeIsBothPauseAndCancel) {
  KeyboardDevice keyboard(Bindings::Defaults().keyboard);
  keyboard.Handle(KeyEvent(SDLK_ESCAPE, true));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonDown(InputButton::Pause));
  EXPECT_TRUE(Input::GetButtonDown(InputButton::Cancel));
  EXPECT_FALSE(Input::GetButton(InputButton::Submit));
}

// Alt+Return toggles fullscreen, as F11 does; the Return in it must not also choose a button or
// start a level.
TEST_F(DeviceTest, FullscreenShortcutIsNoSubmit) {
  struct Case {
    const char* name;
    SDL_Keycode key;
    Uint16 mod;
    bool submits;
    bool fullscreen;
  };
  const Case cases[] = {
      {"Return", SDLK_RETURN, KMOD_NONE, true, false},
      {"LeftAltReturn", SDLK_RETURN, KMOD_LALT, false, true},
      {"RightAltReturn", SDLK_RETURN, KMOD_RALT, false, true},
      {"AltKeypadEnter", SDLK_KP_ENTER, KMOD_LALT, false, true},
      {"ShiftReturn", SDLK_RETURN, KMOD_LSHIFT, true, false},
      {"F11", SDLK_F11, KMOD_NONE, false, true},
      {"AltF11", SDLK_F11, KMOD_LALT, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyboardBindings bindings = Bindings::Defaults().keyboard;
    // Keypad Enter is put among the Submit keys so that the AltKeypadEnter row would submit if Alt
    // did not turn the key into the shortcut.
    bindings.buttons[static_cast<size_t>(InputButton::Submit)].push_back(SDLK_KP_ENTER);
    KeyboardDevice keyboard(bindings);
    SDL_Event down = KeyEvent(c.key, true);
    down.key.keysym.mod = c.mod;
    keyboard.Handle(down);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetButtonDown(InputButton::Submit), c.submits);
    EXPECT_EQ(Input::GetButtonDown(InputButton::Fullscreen), c.fullscreen);
    SDL_Event up = KeyEvent(c.key, false);
    // The key comes up with its modifier still set. Whichever button the press went to, neither
    // may stay held after the next latch.
    up.key.keysym.mod = c.mod;
    keyboard.Handle(up);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButton(InputButton::Submit));
    EXPECT_FALSE(Input::GetButton(InputButton::Fullscreen));
  }
}

// The window's own buttons are bindings like any other: moved to other keys, the old ones are free.
TEST_F(DeviceTest, TheWindowsButtonsFollowTheirBindings) {
  // The lists are indexed by the button's enum value. Assigning a whole list drops the default
  // keys, where push_back, as in the test above, keeps them.
  KeyboardBindings bindings = Bindings::Defaults().keyboard;
  bindings.buttons[static_cast<size_t>(InputButton::Settings)] = {SDLK_F9};
  bindings.buttons[static_cast<size_t>(InputButton::Fullscreen)] = {SDLK_F10};
  KeyboardDevice keyboard(bindings);
  struct Case {
    SDL_Keycode key;
    InputButton button;
    bool held;
  };
  // F2 and F11 have lost their buttons to F9 and F10. F3 and F5 were not rebound, and their rows
  // show that replacing two lists leaves the others alone.
  const Case cases[] = {{SDLK_F2, InputButton::Settings, false}, {SDLK_F9, InputButton::Settings, true},
                        {SDLK_F11, InputButton::Fullscreen, false}, {SDLK_F10, InputButton::Fullscreen, true},
                        {SDLK_F3, InputButton::DebugView, true},   {SDLK_F5, InputButton::Reload, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    keyboard.Handle(KeyEvent(c.key, true));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetButton(c.button), c.held);
    keyboard.Handle(KeyEvent(c.key, false));
    Input::BeginFrame();
  }
}

TEST_F(DeviceTest, KeyboardReleaseLeavesOtherSourcesHolding) {
  KeyboardDevice keyboard(Bindings::Defaults().keyboard);
  InputSource other = Input::AddSource("keyboard-test-other");
  Input::SetButton(other, InputButton::Jump, true);
  // Both sources press Jump, then the blur makes the keyboard let go, all before one latch. Jump
  // still reads as held because the other source has not released it.
  keyboard.Handle(KeyEvent(SDLK_SPACE, true));
  keyboard.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButton(InputButton::Jump));
  Input::ReleaseSource(other);
}

}  // namespace
}  // namespace bb::test
