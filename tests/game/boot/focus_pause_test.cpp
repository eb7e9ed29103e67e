/*
 * Plays the window system's part by reporting focus changes directly, and reads the effect from
 * Time::timeScale: 0 while play is held, the earlier scale once it is given back. Held state,
 * handler and time scale outlive a test, so the fixture clears them around each one.
 */
#include "game/boot/focus_pause.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"

namespace bb {
namespace {

class FocusPause : public ::testing::Test {
 protected:
  void SetUp() override { ForgetFocusPause(); }
  void TearDown() override {
    // Ends a loss the test left open. The scale is set last, after the calls that may still change
    // it.
    WindowFocusChanged(true);
    SetFocusHandler(nullptr);
    ForgetFocusPause();
    Time::timeScale = 1;
  }
};

TEST_F(FocusPause, LosingTheFocusHoldsPlayAndRegainingItGivesItBack) {
  Time::timeScale = 1;
  WindowFocusChanged(false);
  EXPECT_EQ(Time::timeScale, 0);
  WindowFocusChanged(false);  // twice lost is still once held
  WindowFocusChanged(true);
  EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(FocusPause, PlayRestartedWhileAwayIsHeldAgain) {
  Time::timeScale = 1;
  WindowFocusChanged(false);
  Time::timeScale = 1;  // a level loaded meanwhile and started play
  // Without this call the freshly started level would run on with the window in the background.
  KeepHeldWhileAway();
  EXPECT_EQ(Time::timeScale, 0);
  WindowFocusChanged(true);
  EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(FocusPause, AGamePausedByItselfStaysPaused) {
  Time::timeScale = 0;  // a dialog is open
  WindowFocusChanged(false);
  WindowFocusChanged(true);
  EXPECT_EQ(Time::timeScale, 0) << "the focus did not pause it, so it does not resume it";
}

TEST_F(FocusPause, AScaleSetWhileHeldIsLeftAlone) {
  Time::timeScale = 1;
  WindowFocusChanged(false);
  // A value that is neither 0 nor 1 shows that regaining focus did not write the scale.
  Time::timeScale = 0.5f;  // something else took over meanwhile
  WindowFocusChanged(true);
  EXPECT_EQ(Time::timeScale, 0.5f);
}

bool g_lastFocus = true;
int g_calls = 0;

TEST_F(FocusPause, AHandlerTakesItOver) {
  // The lambda captures nothing, so it reports through the two globals.
  SetFocusHandler([](bool focused) {
    g_lastFocus = focused;
    ++g_calls;
  });
  Time::timeScale = 1;
  WindowFocusChanged(false);
  EXPECT_EQ(g_calls, 1);
  EXPECT_FALSE(g_lastFocus);
  EXPECT_EQ(Time::timeScale, 1) << "the handler (a pause dialog) decides";
}

}  // namespace
}  // namespace bb
