// When the on-screen controls are up: a touch brings them, a key or a controller sends them
// away, the mouse changes nothing, and the setting keeps them up whatever is used.
#include "engine/input/devices/touch_presence.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace bb::test {
namespace {

// Only the type is filled in here; Stick and KeyRepeat add the one field that their steps depend
// on.
SDL_Event Event(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}
SDL_Event Stick(Sint16 value) {
  SDL_Event e = Event(SDL_CONTROLLERAXISMOTION);
  e.caxis.value = value;
  return e;
}
SDL_Event KeyRepeat() {
  SDL_Event e = Event(SDL_KEYDOWN);
  e.key.repeat = 1;
  return e;
}

// TouchPresence is used through static calls and keeps its state between them, so it is reset
// before and after each test.
class TouchPresenceTest : public ::testing::Test {
 protected:
  void SetUp() override { TouchPresence::Reset(); }
  void TearDown() override { TouchPresence::Reset(); }
};

TEST_F(TouchPresenceTest, ATouchShowsThemAndKeysOrAControllerHideThem) {
  struct Step {
    const char* what;
    SDL_Event event;
    bool shownAfter;
  };
  // The steps share one state, so their order matters. Each step that should change nothing comes
  // while a change would show: the mouse click while the controls are hidden, the key repeat and
  // the resting stick while they are up. The stick's 9000 is about a quarter of its range and
  // -30000 about nine tenths.
  const Step steps[] = {
      {"a mouse click shows nothing", Event(SDL_MOUSEBUTTONDOWN), false},
      {"a finger shows them", Event(SDL_FINGERDOWN), true},
      {"a held key's repeats are not a new use", KeyRepeat(), true},
      {"a stick resting off-centre is no use", Stick(9000), true},
      {"a key hides them", Event(SDL_KEYDOWN), false},
      {"a finger again", Event(SDL_FINGERDOWN), true},
      {"a pad button hides them", Event(SDL_CONTROLLERBUTTONDOWN), false},
      {"a finger again", Event(SDL_FINGERDOWN), true},
      {"a pushed stick hides them", Stick(-30000), false},
  };
  EXPECT_FALSE(TouchPresence::shown()) << "a desktop starts without them";
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    TouchPresence::Handle(s.event);
    EXPECT_EQ(TouchPresence::shown(), s.shownAfter);
  }
}

TEST_F(TouchPresenceTest, TheSettingKeepsThemUp) {
  TouchPresence::SetAlways(true);
  EXPECT_TRUE(TouchPresence::shown());
  TouchPresence::Handle(Event(SDL_KEYDOWN));
  TouchPresence::Handle(Event(SDL_CONTROLLERBUTTONDOWN));
  EXPECT_TRUE(TouchPresence::shown());
  // No finger has touched the screen in this test, so once the setting is off nothing keeps the
  // controls up.
  TouchPresence::SetAlways(false);
  EXPECT_FALSE(TouchPresence::shown());
}

}  // namespace
}  // namespace bb::test
