/*
 * Presses the on-screen buttons with synthetic fingers and a mouse, and checks both the virtual
 * layer and the pressed state that the controls report. Positions are written in pixels of a 320 x
 * 180 view; finger events carry them as fractions of the window, while mouse events carry window
 * pixels and so depend on the window size. The controls follow each finger by its id from down
 * through motion to up, and Input::BeginFrame latches what the fingers hold. The last tests change
 * the size, the mapping and the enabled state.
 */
#include "engine/input/devices/touch_controls.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/engine/input/devices/device_events.h"

namespace bb::test {
namespace {

// Centres of the default buttons, in view pixels (origin bottom-left).
constexpr Vector2 kLeft{21, 21}, kRight{57, 21}, kDown{39, 51}, kJump{299, 21}, kFire{263, 21}, kNowhere{160, 120};

class TouchTest : public DeviceTest {
 protected:
  TouchControls touch{Bindings::Defaults().touch};

  // Without a window the view is stretched over the whole window, so a finger's fraction of the
  // window is its fraction of the view, y turned over.
  void Finger(Uint32 type, SDL_FingerID id, Vector2 view) {
    // SDL counts y from the top, so kJump at (299, 21) is sent as (299 / 320, 159 / 180).
    touch.Handle(FingerEvent(type, id, view.x / 320, (180 - view.y) / 180));
  }
  static float Horizontal() { return Input::GetAxisRaw(InputAxis::Horizontal); }
};

TEST_F(TouchTest, SeveralFingersAtOnce) {
  Finger(SDL_FINGERDOWN, 1, kLeft);
  Finger(SDL_FINGERDOWN, 2, kJump);
  Input::BeginFrame();
  EXPECT_EQ(Horizontal(), -1);
  EXPECT_TRUE(Input::GetButtonDown(InputButton::Jump));
  EXPECT_TRUE(touch.IsPressed("left"));
  EXPECT_TRUE(touch.IsPressed("jump"));
  // Fire goes down and Jump comes up before the same latch, while finger 1 keeps holding left:
  // each finger affects only its own button.
  Finger(SDL_FINGERDOWN, 3, kFire);
  Finger(SDL_FINGERUP, 2, kJump);
  Input::BeginFrame();
  EXPECT_EQ(Horizontal(), -1);
  EXPECT_TRUE(Input::GetButtonUp(InputButton::Jump));
  EXPECT_TRUE(Input::GetButtonDown(InputButton::Fire));
  EXPECT_FALSE(touch.IsPressed("jump"));
}

TEST_F(TouchTest, TwoFingersOnOneButtonHoldItUntilBothLift) {
  Finger(SDL_FINGERDOWN, 1, kJump);
  // Five pixels off the centre is still on the jump button. The different id makes it a second
  // hold, which outlasts finger 1.
  Finger(SDL_FINGERDOWN, 2, kJump + Vector2{5, 5});
  Finger(SDL_FINGERUP, 1, kJump);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButton(InputButton::Jump));
  Finger(SDL_FINGERUP, 2, kJump);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonUp(InputButton::Jump));
}

TEST_F(TouchTest, SlidingOffReleasesAndSlidingOntoANeighbourPressesIt) {
  Finger(SDL_FINGERDOWN, 1, kJump);
  Input::BeginFrame();
  Finger(SDL_FINGERMOTION, 1, kJump + Vector2{20, 0});  // off the right edge of the view's button
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonUp(InputButton::Jump));
  EXPECT_FALSE(touch.IsPressed("jump"));

  Finger(SDL_FINGERDOWN, 2, kLeft);
  Input::BeginFrame();
  EXPECT_EQ(Horizontal(), -1);
  // This one motion both releases left and presses right, so the axis turns from -1 to 1 with no
  // frame at 0.
  Finger(SDL_FINGERMOTION, 2, kRight);
  Input::BeginFrame();
  EXPECT_EQ(Horizontal(), 1);
  EXPECT_FALSE(touch.IsPressed("left"));
  Finger(SDL_FINGERMOTION, 2, kNowhere);
  Input::BeginFrame();
  EXPECT_EQ(Horizontal(), 0);
  // A finger that went down on nothing picks a button up when it slides onto one.
  Finger(SDL_FINGERMOTION, 2, kFire);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonDown(InputButton::Fire));
}

TEST_F(TouchTest, LeftAndRightTogetherFollowTheLastPressed) {
  // The later press wins while both are held, and lifting it falls back to the finger still down,
  // as with opposite keys on the keyboard.
  Finger(SDL_FINGERDOWN, 1, kRight);
  Finger(SDL_FINGERDOWN, 2, kLeft);
  Input::BeginFrame();
  EXPECT_EQ(Horizontal(), -1);
  Finger(SDL_FINGERUP, 2, kLeft);
  Input::BeginFrame();
  EXPECT_EQ(Horizontal(), 1);
}

TEST_F(TouchTest, DownCrouchesAndPressesDown) {
  Finger(SDL_FINGERDOWN, 1, kDown);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetAxisRaw(InputAxis::Vertical), -1);
  EXPECT_TRUE(Input::GetButtonDown(InputButton::Down));
}

TEST_F(TouchTest, TheMouseIsOneMoreFinger) {
  // 1280 x 720 window: 4 window pixels a view pixel.
  auto at = [](Vector2 view) { return Vector2{view.x * 4, (180 - view.y) * 4}; };
  Finger(SDL_FINGERDOWN, 1, kLeft);
  // kJump comes out as window pixel (1196, 636). The mouse is followed separately from finger 1,
  // so both holds count at once.
  touch.Handle(MouseButtonEvent(true, int(at(kJump).x), int(at(kJump).y)));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonDown(InputButton::Jump));
  EXPECT_EQ(Horizontal(), -1);
  touch.Handle(MouseMotionEvent(int(at(kNowhere).x), int(at(kNowhere).y), true));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonUp(InputButton::Jump));
  // The mouse button has been down since the press on jump, so moving onto fire presses it like a
  // sliding finger. The release follows before the latch.
  touch.Handle(MouseMotionEvent(int(at(kFire).x), int(at(kFire).y), true));
  touch.Handle(MouseButtonEvent(false, int(at(kFire).x), int(at(kFire).y)));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonDown(InputButton::Fire)) << "a press and release between frames still shows";
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetButton(InputButton::Fire));
  // Hovering without the button, the right button and a touch screen's mouse copies press nothing.
  touch.Handle(MouseMotionEvent(int(at(kJump).x), int(at(kJump).y), false));
  touch.Handle(MouseButtonEvent(true, int(at(kJump).x), int(at(kJump).y), SDL_BUTTON_RIGHT));
  // SDL_TOUCH_MOUSEID marks mouse events that SDL makes from touches. The finger events arrive as
  // well, so using both would count one touch twice.
  touch.Handle(MouseButtonEvent(true, int(at(kJump).x), int(at(kJump).y), SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetButton(InputButton::Jump));
  EXPECT_EQ(Horizontal(), -1) << "the finger is still down";
}

TEST_F(TouchTest, MouseCanBeTurnedOffAndTouchCopiesOfTheMouseAreIgnored) {
  touch.mouseAsFinger = false;
  touch.Handle(MouseButtonEvent(true, 299 * 4, 159 * 4));
  // SDL_MOUSE_TOUCHID marks finger events that SDL makes from the mouse. Accepting them would let
  // the mouse in again although mouseAsFinger is off.
  touch.Handle(FingerEvent(SDL_FINGERDOWN, 0, 299 / 320.0f, 159 / 180.0f, SDL_MOUSE_TOUCHID));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetButton(InputButton::Jump));
}

TEST_F(TouchTest, WindowSizeFollowsResizes) {
  touch.Handle(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 360));
  // The window now has 2 pixels to a view pixel, so this is (598, 318). At 4 to one it would be
  // view point (149.5, 100.5), far from the jump button.
  touch.Handle(MouseButtonEvent(true, 299 * 2, 159 * 2));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButton(InputButton::Jump));
}

TEST_F(TouchTest, TheRenderersMappingDecidesWhereATouchLands) {
  // A letterbox of scale 3 with 80-pixel bars left and right in a 1120 x 540 window.
  touch.SetWindowSize(1120, 540);
  // Takes window pixels to view pixels: x 80 + 299 * 3 = 977 goes back to 299, and y 159 * 3 = 477
  // gives 180 - 159 = 21, the centre of jump.
  touch.SetViewMapping([](Vector2 p) { return Vector2{(p.x - 80) / 3, 180 - p.y / 3}; });
  touch.Handle(MouseButtonEvent(true, 80 + 299 * 3, 159 * 3));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButton(InputButton::Jump));
  touch.Handle(MouseButtonEvent(false, 0, 0));
  // On the bar left of the view: outside every button.
  touch.Handle(FingerEvent(SDL_FINGERDOWN, 1, 40 / 1120.0f, 500 / 540.0f));
  // Window x 40 maps to (40 - 80) / 3, about -13, which is left of the view.
  Input::BeginFrame();
  EXPECT_EQ(Horizontal(), 0);
  touch.SetViewMapping(nullptr);
  // With no mapping the fractions apply to the view directly: 40 / 1120 of 320 is about 11.4, and
  // 500 / 540 down from the top of 180 leaves y at about 13.3.
  touch.Handle(FingerEvent(SDL_FINGERMOTION, 1, 40 / 1120.0f, 500 / 540.0f));
  Input::BeginFrame();
  EXPECT_EQ(Horizontal(), -1) << "stretched over the window, the same spot is on the left button";
}

TEST_F(TouchTest, FocusLossAndHidingLetGo) {
  Finger(SDL_FINGERDOWN, 1, kJump);
  Input::BeginFrame();
  touch.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonUp(InputButton::Jump));
  Finger(SDL_FINGERMOTION, 1, kFire);  // that finger is forgotten
  Finger(SDL_FINGERDOWN, 2, kLeft);
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetButton(InputButton::Fire));
  // Disabling has to release finger 2's hold without any finger event, and presses made while
  // disabled are dropped.
  touch.SetEnabled(false);
  Input::BeginFrame();
  EXPECT_EQ(Horizontal(), 0);
  EXPECT_FALSE(touch.IsPressed("left"));
  Finger(SDL_FINGERDOWN, 3, kJump);
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetButton(InputButton::Jump));
  touch.SetEnabled(true);
  Finger(SDL_FINGERDOWN, 4, kJump);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButton(InputButton::Jump));
}

TEST_F(TouchTest, TheHudSeesTheLayout) {
  // The list is held from before the press, so the checks below also need buttons() to refer to
  // the live state and not to a copy.
  const auto& buttons = touch.buttons();
  ASSERT_EQ(buttons.size(), 5u);
  Finger(SDL_FINGERDOWN, 1, kFire);
  // There is no latch here: the pressed flags follow the finger events directly, so a HUD need not
  // wait for BeginFrame.
  for (const auto& b : buttons) {
    EXPECT_GT(b.layout.rect.width, 0) << b.layout.name;
    EXPECT_EQ(b.pressed, b.layout.name == "fire") << b.layout.name;
  }
}

}  // namespace
}  // namespace bb::test
