/*
 * Drives the controller device with synthetic SDL events and checks what the virtual input layer
 * reads after a latch. A test adjusts the bindings and fake pads first, calls Start to build the
 * device from them, feeds events with Send, then calls Input::BeginFrame, because values and edges
 * are read per frame. A pad is added by its device index, but later events name it by the instance
 * id it was opened under. The cases run from stick scaling and button bindings through plugging,
 * unplugging and slot reuse to letting go on focus loss and destruction.
 */
#include "engine/input/devices/controller_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "tests/engine/input/devices/device_events.h"

namespace bb::test {
namespace {

// Pads that exist only in the test: device index i opens as instance 100 + i, unless listed as
// broken.
struct FakePads {
  std::vector<int> opened, closed, broken;
  // Both lambdas capture this, so the FakePads object has to outlive every device built from the
  // returned backend. An empty optional tells the device that the pad could not be opened.
  ControllerDevice::Backend Backend() {
    return {[this](int index) -> std::optional<ControllerDevice::OpenedPad> {
              for (int b : broken)
                if (b == index) return std::nullopt;
              opened.push_back(100 + index);
              return ControllerDevice::OpenedPad{100 + index, "Test pad"};
            },
            [this](int id) { closed.push_back(id); }};
  }
};

class ControllerTest : public DeviceTest {
 protected:
  ControllerBindings bindings = Bindings::Defaults().controller;
  FakePads pads;
  std::unique_ptr<ControllerDevice> device;
  void Start() { device = std::make_unique<ControllerDevice>(bindings, pads.Backend()); }
  void TearDown() override {
    // The device goes first: its destruction still releases input and closes pads, so it has to
    // happen before the base class resets the layer and while pads is alive.
    device.reset();
    DeviceTest::TearDown();
  }
  void Send(const SDL_Event& e) { device->Handle(e); }
  static float Horizontal() { return Input::GetAxisRaw(InputAxis::Horizontal); }
};

struct StickCase {
  const char* name;
  float deadZone;
  SDL_GameControllerAxis axis;
  int raw;
  // Expected values after one latch. Vertical is positive upwards, the opposite of SDL's stick
  // axis.
  float horizontal, vertical;
};
// GoogleTest finds this through argument-dependent lookup and prints the name instead of the
// struct's bytes.
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }

class StickCases : public ControllerTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickCases, DeadZoneAndScaling) {
  const StickCase& c = GetParam();
  // Has to come before Start, which builds the device from these bindings.
  bindings.deadZone = c.deadZone;
  Start();
  Send(PadAdded(0));
  Send(PadAxis(100, c.axis, c.raw));
  Input::BeginFrame();
  EXPECT_NEAR(Input::GetAxisRaw(InputAxis::Horizontal), c.horizontal, 1e-4);
  EXPECT_NEAR(Input::GetAxisRaw(InputAxis::Vertical), c.vertical, 1e-4);
}

// Travel past the dead zone is stretched back to the full range: 16384 / 32767 is about 0.5, and
// (0.5 - 0.25) / 0.75 gives about 0.333. -8191 is just short of a quarter of the travel, so it
// still reads 0. The negative half of the raw range is one step longer, yet -32768 has to give -1
// and no more.
INSTANTIATE_TEST_SUITE_P(
    Sticks, StickCases,
    ::testing::Values(StickCase{"Centred", 0.25f, SDL_CONTROLLER_AXIS_LEFTX, 0, 0, 0},
                      StickCase{"InsideTheDeadZone", 0.25f, SDL_CONTROLLER_AXIS_LEFTX, 8000, 0, 0},
                      StickCase{"AtTheDeadZoneEdge", 0.25f, SDL_CONTROLLER_AXIS_LEFTX, -8191, 0, 0},
                      StickCase{"HalfwayIsAThirdPastTheDeadZone", 0.25f, SDL_CONTROLLER_AXIS_LEFTX, 16384,
                                (16384 / 32767.0f - 0.25f) / 0.75f, 0},
                      StickCase{"FullRight", 0.25f, SDL_CONTROLLER_AXIS_LEFTX, 32767, 1, 0},
                      StickCase{"FullLeftOfTheLongerHalf", 0.25f, SDL_CONTROLLER_AXIS_LEFTX, -32768, -1, 0},
                      StickCase{"DeadZoneFromTheBindings", 0.5f, SDL_CONTROLLER_AXIS_LEFTX, 16000, 0, 0},
                      StickCase{"NoDeadZone", 0.0f, SDL_CONTROLLER_AXIS_LEFTX, 16384, 16384 / 32767.0f, 0},
                      StickCase{"StickDownIsVerticalNegative", 0.25f, SDL_CONTROLLER_AXIS_LEFTY, 32767, 0, -1},
                      StickCase{"StickUpIsVerticalPositive", 0.25f, SDL_CONTROLLER_AXIS_LEFTY, -32768, 0, 1},
                      StickCase{"RightStickIsNotBound", 0.25f, SDL_CONTROLLER_AXIS_RIGHTX, 32767, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, DpadBeatsAHalfPushedStick) {
  Start();
  Send(PadAdded(0));
  // On its own this stick reads about 0.48 to the right: 20000 / 32767 is 0.61, and (0.61 - 0.25)
  // / 0.75 is 0.48. The d-pad's -1 has to replace it, not add to it.
  Send(PadAxis(100, SDL_CONTROLLER_AXIS_LEFTX, 20000));
  Send(PadButton(100, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
  Input::BeginFrame();
  EXPECT_EQ(Horizontal(), -1);
  Send(PadButton(100, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false));
  Input::BeginFrame();
  // No new axis event was sent, so the device must have kept the stick's position while the d-pad
  // overrode it. The 0.25 has to match the dead zone of the default bindings.
  EXPECT_NEAR(Horizontal(), ControllerDevice::StickValue(20000, 0.25f), 1e-6);
  EXPECT_GT(Horizontal(), 0);
}

TEST_F(ControllerTest, FaceButtonsDriveTheGameAndTheMenus) {
  Start();
  Send(PadAdded(0));
  Send(PadButton(100, SDL_CONTROLLER_BUTTON_A, true));
  Send(PadButton(100, SDL_CONTROLLER_BUTTON_X, true));
  Input::BeginFrame();
  // One face button may drive several actions: A is both Jump and Submit here, and B below is both
  // Fire and Cancel.
  EXPECT_TRUE(Input::GetButtonDown(InputButton::Jump));
  EXPECT_TRUE(Input::GetButtonDown(InputButton::Submit));
  EXPECT_TRUE(Input::GetButtonDown(InputButton::Run));
  EXPECT_FALSE(Input::GetButton(InputButton::Fire));
  Send(PadButton(100, SDL_CONTROLLER_BUTTON_A, false));
  Send(PadButton(100, SDL_CONTROLLER_BUTTON_B, true));
  Send(PadButton(100, SDL_CONTROLLER_BUTTON_START, true));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonUp(InputButton::Jump));
  // X got no release event, so Run stays held while A's Jump ends in the same latch.
  EXPECT_TRUE(Input::GetButton(InputButton::Run));
  EXPECT_TRUE(Input::GetButtonDown(InputButton::Fire));
  EXPECT_TRUE(Input::GetButtonDown(InputButton::Cancel));
  EXPECT_TRUE(Input::GetButtonDown(InputButton::Pause));
}

TEST_F(ControllerTest, StickPushedDownPastTheThresholdPressesDown) {
  Start();
  Send(PadAdded(0));
  std::string seen;
  // One letter is added per latch. 16383 / 32767 is just under one half and leaves Down up, one
  // raw step more presses it, 32767 keeps it held, and 12000 releases it.
  for (int raw : {10000, 16383, 16384, 32767, 12000}) {
    Send(PadAxis(100, SDL_CONTROLLER_AXIS_LEFTY, raw));
    Input::BeginFrame();
    seen += ButtonLetter(InputButton::Down);
  }
  // 16384 / 32767 is just past half travel.
  EXPECT_EQ(seen, "..DHU");
}

TEST_F(ControllerTest, UnpluggingLetsGoOfWhatThePadHeld) {
  Start();
  Send(PadAdded(0));
  Send(PadButton(100, SDL_CONTROLLER_BUTTON_A, true));
  Send(PadAxis(100, SDL_CONTROLLER_AXIS_LEFTX, -32768));
  Input::BeginFrame();
  ASSERT_TRUE(Input::GetButton(InputButton::Jump));
  // Neither A nor the stick gets a release event, so the removal alone has to end both the button
  // and the axis.
  Send(PadRemoved(100));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonUp(InputButton::Jump));
  EXPECT_EQ(Horizontal(), 0);
  EXPECT_EQ(device->padCount(), 0);
  EXPECT_EQ(pads.closed, std::vector<int>{100});
  // Late events of the pad that went are dropped.
  Send(PadButton(100, SDL_CONTROLLER_BUTTON_A, true));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetButton(InputButton::Jump));
}

TEST_F(ControllerTest, EachPadHoldsOnItsOwnAndSlotsAreReused) {
  Start();
  Send(PadAdded(0));
  Send(PadAdded(1));
  ASSERT_EQ(device->padCount(), 2);
  // AddSource serves as a lookup here: asking for a name again gives the source the device already
  // uses, so the ids can be compared.
  EXPECT_EQ(device->SourceOf(100), Input::AddSource("pad1"));
  EXPECT_EQ(device->SourceOf(101), Input::AddSource("pad2"));
  Send(PadButton(100, SDL_CONTROLLER_BUTTON_A, true));
  Send(PadButton(101, SDL_CONTROLLER_BUTTON_A, true));
  Input::BeginFrame();
  Send(PadRemoved(100));
  Input::BeginFrame();
  // Jump is held by two sources, so losing one must neither release it nor produce an up edge.
  EXPECT_TRUE(Input::GetButton(InputButton::Jump)) << "the second pad still holds it";
  EXPECT_FALSE(Input::GetButtonUp(InputButton::Jump));
  // The next pad takes the free slot.
  Send(PadAdded(2));
  // Sources belong to slots, not to instance ids: 102 gets "pad1" while 101 keeps "pad2".
  EXPECT_EQ(device->SourceOf(102), Input::AddSource("pad1"));
  Send(PadRemoved(101));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonUp(InputButton::Jump));
}

TEST_F(ControllerTest, AddedTwiceIsOnePadAndAPadThatWillNotOpenIsSkipped) {
  pads.broken = {3};
  Start();
  Send(PadAdded(0));
  // The fake backend would open index 0 as instance 100 again, but it must still count as one pad.
  Send(PadAdded(0));
  Send(PadAdded(3));
  EXPECT_EQ(device->padCount(), 1);
  // Index 3 would have opened as 103. A pad that is not open has no source, so the result tests as
  // false.
  EXPECT_FALSE(device->SourceOf(103));
  Send(PadRemoved(103));  // never opened: nothing to close
  EXPECT_TRUE(pads.closed.empty());
}

TEST_F(ControllerTest, EventsOfUnknownPadsAreIgnored) {
  Start();
  // No pad was added, so id 42 matches nothing and must not press anything through a fallback
  // source.
  Send(PadButton(42, SDL_CONTROLLER_BUTTON_A, true));
  Send(PadAxis(42, SDL_CONTROLLER_AXIS_LEFTX, 32767));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetButton(InputButton::Jump));
  EXPECT_EQ(Horizontal(), 0);
}

TEST_F(ControllerTest, FocusLossAndShutdownLetGo) {
  Start();
  Send(PadAdded(0));
  Send(PadButton(100, SDL_CONTROLLER_BUTTON_B, true));
  Send(PadAxis(100, SDL_CONTROLLER_AXIS_LEFTX, 32767));
  Input::BeginFrame();
  // Focus loss ends the holds but leaves the pad open: the axis event below works for instance 100
  // without a second PadAdded.
  Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonUp(InputButton::Fire));
  EXPECT_EQ(Horizontal(), 0);
  // A later move reads from nothing held, not from the stale button.
  Send(PadAxis(100, SDL_CONTROLLER_AXIS_LEFTX, 32767));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetButton(InputButton::Fire));
  EXPECT_EQ(Horizontal(), 1);
  // The layer outlives the device, so the release made by the destructor can still be latched and
  // read afterwards.
  device.reset();
  Input::BeginFrame();
  EXPECT_EQ(Horizontal(), 0);
  EXPECT_EQ(pads.closed, std::vector<int>{100});
}

}  // namespace
}  // namespace bb::test
