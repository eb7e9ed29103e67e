/*
 * Tests the keyboard, controller and touch devices as one installed set, with events sent through
 * SdlEvents::Dispatch instead of to a single device. Install builds the devices and connects them
 * to the event pump; Uninstall makes them let go and disconnects them. The set is reached through
 * static calls and so is shared between tests, which is why the fixture uninstalls it after each
 * one.
 */
#include "engine/input/devices/input_devices.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/backends/sdl/sdl_events.h"
#include "tests/engine/input/devices/device_events.h"

namespace bb::test {
namespace {

class InputDevicesTest : public DeviceTest {
 protected:
  std::vector<int> closed;
  // Index i opens as instance 10 + i, so events of the first pad carry id 10. The closing lambda
  // writes to this fixture, so the devices have to be gone before it is.
  ControllerDevice::Backend Fake() {
    return {[](int index) {
              return std::optional<ControllerDevice::OpenedPad>({10 + index, "Test pad"});
            },
            [this](int id) { closed.push_back(id); }};
  }
  void TearDown() override {
    // Also runs after a test that has already uninstalled, so a second call has to be harmless.
    InputDevices::Uninstall();
    DeviceTest::TearDown();
  }
};

TEST_F(InputDevicesTest, TheEventPumpReachesAllThreeDevices) {
  InputDevices::Install(Bindings::Defaults(), Fake());
  ASSERT_TRUE(InputDevices::installed());
  SdlEvents::Dispatch(KeyEvent(SDLK_LSHIFT, true));
  SdlEvents::Dispatch(PadAdded(0));
  SdlEvents::Dispatch(PadButton(10, SDL_CONTROLLER_BUTTON_B, true));
  // This is view point (299, 21), the default jump button. Each device presses a different action,
  // so each check below points to one device.
  SdlEvents::Dispatch(FingerEvent(SDL_FINGERDOWN, 1, 299 / 320.0f, 159 / 180.0f));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButton(InputButton::Run));
  EXPECT_TRUE(Input::GetButton(InputButton::Fire));
  EXPECT_TRUE(Input::GetButton(InputButton::Jump));
  EXPECT_TRUE(InputDevices::touch()->IsPressed("jump"));
  EXPECT_EQ(InputDevices::controllers()->padCount(), 1);
}

TEST_F(InputDevicesTest, UninstallLetsGoAndStopsListening) {
  InputDevices::Install(Bindings::Defaults(), Fake());
  SdlEvents::Dispatch(KeyEvent(SDLK_SPACE, true));
  SdlEvents::Dispatch(PadAdded(0));
  SdlEvents::Dispatch(PadButton(10, SDL_CONTROLLER_BUTTON_X, true));
  SdlEvents::Dispatch(FingerEvent(SDL_FINGERDOWN, 1, 21 / 320.0f, 159 / 180.0f));
  Input::BeginFrame();
  InputDevices::Uninstall();
  EXPECT_FALSE(InputDevices::installed());
  EXPECT_EQ(InputDevices::keyboard(), nullptr);
  EXPECT_EQ(closed, std::vector<int>{10});
  // Z is a default jump key. If the keyboard were still connected, Jump would stay held and show
  // no up edge.
  SdlEvents::Dispatch(KeyEvent(SDLK_z, true));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonUp(InputButton::Jump));
  EXPECT_TRUE(Input::GetButtonUp(InputButton::Run));
  EXPECT_EQ(Input::GetAxisRaw(InputAxis::Horizontal), 0);
}

TEST_F(InputDevicesTest, InstallingAgainReplacesTheDevices) {
  Bindings mine = Bindings::Defaults();
  // Only Jump differs from the defaults, so Space and K show which set is listening.
  mine.keyboard.buttons[static_cast<std::size_t>(InputButton::Jump)] = {SDLK_k};
  InputDevices::Install(Bindings::Defaults(), Fake());
  InputDevices::Install(mine, Fake());
  EXPECT_TRUE(InputDevices::bindings() == mine);
  SdlEvents::Dispatch(KeyEvent(SDLK_SPACE, true));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetButton(InputButton::Jump)) << "the first keyboard still listens";
  SdlEvents::Dispatch(KeyEvent(SDLK_k, true));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonDown(InputButton::Jump));
}

}  // namespace
}  // namespace bb::test
