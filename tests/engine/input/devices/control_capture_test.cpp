// Waiting for the next key or pad control, as a rebinding does: what is taken, what never is (the
// window's own keys, as they are bound), and that one wait takes one control.
#include "engine/input/devices/control_capture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/sdl/sdl_events.h"
#include "engine/input/devices/bindings_file.h"
#include "tests/engine/input/devices/device_events.h"

namespace bb::test {
namespace {

// What a wait took, as "key K" or "pad <name>".
std::string Describe(const CapturedControl& c) {
  return c.pad ? "pad " + PadControlName(*c.pad) : "key " + c.key;
}

class Capture : public DeviceTest {
 protected:
  void Wait(const KeyboardBindings& keys = Bindings::Defaults().keyboard) {
    capture.Wait(keys, [this](const CapturedControl& c) { taken.push_back(Describe(c)); });
  }
  static void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e = KeyEvent(key, true, repeat);
    e.key.keysym.mod = mod;
    SdlEvents::Dispatch(e);
  }
  ControlCapture capture;
  std::vector<std::string> taken;
};

TEST_F(Capture, TakesTheFirstKeyOrPadControlThatIsNoWindowKey) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    const char* taken;
  };
  SDL_Event altReturn = KeyEvent(SDLK_RETURN, true);
  altReturn.key.keysym.mod = KMOD_LALT;
  const Case cases[] = {
      {"a key", {KeyEvent(SDLK_k, true)}, "key K"},
      {"a key with a long name", {KeyEvent(SDLK_LSHIFT, true)}, "key Left Shift"},
      {"escape is a key like any other here", {KeyEvent(SDLK_ESCAPE, true)}, "key Escape"},
      {"the window's keys and repeats go by",
       {KeyEvent(SDLK_F2, true), KeyEvent(SDLK_F3, true), KeyEvent(SDLK_F5, true), KeyEvent(SDLK_F11, true), altReturn,
        KeyEvent(SDLK_q, true, true), KeyEvent(SDLK_q, false), KeyEvent(SDLK_j, true)},
       "key J"},
      {"a pad button", {PadButton(0, SDL_CONTROLLER_BUTTON_Y, true)}, "pad y"},
      {"a stick pushed far enough, up",
       {PadAxis(0, SDL_CONTROLLER_AXIS_LEFTY, -20000), PadAxis(0, SDL_CONTROLLER_AXIS_LEFTY, -30000)},
       "pad -lefty"},
      {"a trigger", {PadAxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)}, "pad +righttrigger"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    taken.clear();
    Wait();
    ASSERT_TRUE(capture.waiting());
    for (const SDL_Event& e : c.events) SdlEvents::Dispatch(e);
    EXPECT_EQ(taken, std::vector<std::string>{c.taken});
    EXPECT_FALSE(capture.waiting());
  }
}

// A window button moved to another key frees its old key and keeps the new one out of reach.
TEST_F(Capture, TheWindowsKeysAreTheOnesBoundNow) {
  KeyboardBindings keys = Bindings::Defaults().keyboard;
  keys.buttons[static_cast<size_t>(InputButton::Settings)] = {SDLK_F9};
  Wait(keys);
  Key(SDLK_F9);
  EXPECT_TRUE(taken.empty());
  Key(SDLK_F2);
  EXPECT_EQ(taken, std::vector<std::string>{"key F2"});
}

TEST_F(Capture, OneWaitTakesOneControlAndAStoppedWaitTakesNone) {
  Wait();
  Key(SDLK_a);
  Key(SDLK_b);
  EXPECT_EQ(taken, std::vector<std::string>{"key A"});
  Wait();
  capture.Stop();
  Key(SDLK_c);
  EXPECT_EQ(taken, std::vector<std::string>{"key A"});
}

// The taker may wait again at once, from inside the pump (a panel going on to the next action).
TEST_F(Capture, ATakerMayWaitAgain) {
  capture.Wait(Bindings::Defaults().keyboard, [this](const CapturedControl& c) {
    taken.push_back(Describe(c));
    Wait();
  });
  Key(SDLK_a);
  Key(SDLK_b);
  EXPECT_EQ(taken, (std::vector<std::string>{"key A", "key B"}));
}

}  // namespace
}  // namespace bb::test
