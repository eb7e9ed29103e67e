/*
 * Exercises the Input layer by itself, with no devices. Writers set buttons and axes, either for a
 * named source or without one; BeginFrame latches the combined result, and readers see that result
 * until the next latch, so the tests go in the order set, latch, read. The parameterised suites
 * cover button edges, the range of axis values and the mixing of two sources. The single tests
 * cover registering and releasing sources, Reset, and what becomes of unknown names and handles.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace bb {
namespace {

// Reset clears held and pending input but leaves the registered sources in place, so a test may be
// handed a source that an earlier one created.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Input::Reset();
  }
  void TearDown() override {
    Input::Reset();
    Log::SetQuiet(false);
  }
};

// One letter per frame for the "Jump" button: '.' up, 'D' went down, 'H' held, 'U' came up.
char JumpLetter() {
  bool held = Input::GetButton("Jump");
  bool down = Input::GetButtonDown("Jump");
  bool up = Input::GetButtonUp("Jump");
  // '?' and '!' mark states that must not occur: both edges in one frame, a down edge on a button
  // that is not held, an up edge on one that is. No expected string contains them, so such a frame
  // fails the comparison.
  if (down && up) return '?';
  if (down) return held ? 'D' : '!';
  if (up) return held ? '!' : 'U';
  return held ? 'H' : '.';
}

struct EdgeCase {
  const char* name;
  // What the driver does before each frame's latch: 'p' press, 'r' release, in order.
  std::vector<std::string> actions;
  // One letter from JumpLetter for each entry of actions, so both have the same length.
  const char* frames;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class InputEdgeTest : public InputTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(InputEdgeTest, ShowsEachEdgeForExactlyOneFrame) {
  const EdgeCase& c = GetParam();
  std::string seen;
  for (const std::string& before : c.actions) {
    // Anything but 'p' counts as a release. An empty string sets nothing, and the frame only
    // latches.
    for (char a : before) Input::SetButton("Jump", a == 'p');
    Input::BeginFrame();
    seen += JumpLetter();
  }
  EXPECT_EQ(seen, c.frames);
}

// In ReleaseAndRepressWhileHeld, "rp" comes before the third latch: that frame shows the U, the
// next one the D, then H. In TapThenPressKeepsBothPresses the up edge of the first tap is still
// due in the second frame, so the new press has to wait for the third: "DUDH". In
// PressReleasePressWithinOneFrame the button ends up pressed, and the release in between is
// dropped: "DHH".
INSTANTIATE_TEST_SUITE_P(
    Sequences, InputEdgeTest,
    ::testing::Values(
        EdgeCase{"PressAndHold", {"p", "", "", ""}, "DHHH"},
        EdgeCase{"PressThenRelease", {"p", "", "r", "", ""}, "DHU.."},
        EdgeCase{"RepeatedSetsAreNoEdges", {"p", "p", "r", "r"}, "DHU."},
        EdgeCase{"TapWithinOneFrame", {"pr", "", ""}, "DU."},
        EdgeCase{"DoubleTapWithinOneFrameCollapses", {"prpr", "", ""}, "DU."},
        EdgeCase{"PressReleasePressWithinOneFrame", {"prp", "", ""}, "DHH"},
        EdgeCase{"ReleaseAndRepressWhileHeld", {"p", "", "rp", "", ""}, "DHUDH"},
        EdgeCase{"TapThenPressKeepsBothPresses", {"pr", "p", "", ""}, "DUDH"},
        // Taps faster than edges can be shown: one edge a frame, the surplus pair dropped.
        EdgeCase{"TapBeforeEveryFrame", {"pr", "pr", "pr", "", ""}, "DUDU."}),
    [](const auto& info) { return std::string(info.param.name); });

// A write shows only after the next BeginFrame, so code that runs early in a frame and code that
// runs late read the same values.
TEST_F(InputTest, ReadersSeeOnlyTheLatchedState) {
  Input::SetButton("Fire", true);
  Input::SetAxis("Horizontal", 1.0f);
  EXPECT_FALSE(Input::GetButton("Fire"));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonDown("Fire"));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  Input::SetAxis("Horizontal", -0.5f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);  // the frame's code keeps one view
}

// Names and enum values reach the same state. Comparing with == is sound here because -0.75 has an
// exact float form.
TEST_F(InputTest, EnumAndNameReadersAgree) {
  Input::SetButton("Pause", true);
  Input::SetAxis("Vertical", -0.75f);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButton(InputButton::Pause));
  EXPECT_TRUE(Input::GetButtonDown(InputButton::Pause));
  EXPECT_FALSE(Input::GetButton(InputButton::Submit));
  EXPECT_EQ(Input::GetAxis(InputAxis::Vertical), -0.75f);
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), -0.75f);
}

struct ClampCase {
  float in;
  float out;
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.in << " reads " << c.out; }

// Test names from a float: "0_25", "Minus3_5", "Infinity", "NaN".
std::string FloatName(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "MinusInfinity";
  std::string s = std::to_string(v);
  // For -3.5, to_string gives "-3.500000"; cutting the zeros leaves "-3.5", the point becomes '_',
  // and the result is "Minus3_5". For 2 the steps are "2.000000", "2." and "2". The point is there
  // to stop the cut, so the zeros of a whole number such as 10 stay.
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  for (char& ch : s)
    if (ch == '.') ch = '_';
  // GoogleTest takes no '-' in a test name, so the sign is spelled out.
  return s[0] == '-' ? "Minus" + s.substr(1) : s;
}

class InputClampTest : public InputTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(InputClampTest, AxisValuesStayWithinMinusOneToOne) {
  Input::SetAxis("Horizontal", GetParam().in);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), GetParam().out);
}

// A value out of range goes to the nearer end: 2 reads 1, -3.5 reads -1, infinity reads 1. NaN
// needs its own row because it compares false with every number, so a clamp made of comparisons
// alone could let it through; it has to read 0.
INSTANTIATE_TEST_SUITE_P(Values, InputClampTest,
                         ::testing::Values(ClampCase{0.25f, 0.25f}, ClampCase{-1.0f, -1.0f},
                                           ClampCase{2.0f, 1.0f}, ClampCase{-3.5f, -1.0f},
                                           ClampCase{std::numeric_limits<float>::infinity(), 1.0f},
                                           ClampCase{std::nanf(""), 0.0f}),
                         [](const ::testing::TestParamInfo<ClampCase>& info) { return FloatName(info.param.in); });

struct AxisMix {
  float keyboard;
  float pad;
  float combined;
};
void PrintTo(const AxisMix& c, std::ostream* os) {
  *os << "keyboard " << c.keyboard << ", pad " << c.pad << ": " << c.combined;
}

class InputAxisMixTest : public InputTest, public ::testing::WithParamInterface<AxisMix> {};

TEST_P(InputAxisMixTest, AxisTakesTheLargestMagnitudeOverSources) {
  // Sources live as long as the process, in the order first registered: names of this test's own,
  // so that "keyboard" comes before "pad" whatever other tests registered first.
  InputSource keyboard = Input::AddSource("axis mix keyboard");
  InputSource pad = Input::AddSource("axis mix pad");
  Input::SetAxis(keyboard, "Horizontal", GetParam().keyboard);
  Input::SetAxis(pad, "Horizontal", GetParam().pad);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), GetParam().combined);
}

// Size decides and not sign, so -1 beats 0.3 and -0.6 beats 0.2. The sources are not added up
// either: 0.5 and -0.5 give 0.5, where a sum would give 0.
INSTANTIATE_TEST_SUITE_P(Mixes, InputAxisMixTest,
                         ::testing::Values(AxisMix{0.0f, 0.3f, 0.3f}, AxisMix{-1.0f, 0.3f, -1.0f},
                                           AxisMix{0.2f, -0.6f, -0.6f},
                                           AxisMix{0.5f, -0.5f, 0.5f},  // a tie keeps the earlier
                                           AxisMix{0.0f, 0.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<AxisMix>& info) {
                           // Both values go into the name, since two rows share the pad value 0.3
                           // and test names must be unique.
                           return "Keyboard" + FloatName(info.param.keyboard) + "Pad" + FloatName(info.param.pad);
                         });

// Edges belong to the combined button and not to a single source: Run goes down with its first
// holder and comes up with its last.
TEST_F(InputTest, ButtonIsHeldWhileAnySourceHoldsIt) {
  InputSource keyboard = Input::AddSource("keyboard");
  InputSource touch = Input::AddSource("touch");
  Input::SetButton(keyboard, "Run", true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonDown("Run"));

  // A second source pressing and releasing meanwhile is no new press, and releasing the keyboard
  // while touch still holds is no release.
  Input::SetButton(touch, "Run", true);
  Input::SetButton(touch, "Run", false);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButton("Run"));
  EXPECT_FALSE(Input::GetButtonDown("Run"));
  EXPECT_FALSE(Input::GetButtonUp("Run"));

  // Touch takes hold before the keyboard lets go, so the button is held throughout and no up edge
  // is due.
  Input::SetButton(touch, "Run", true);
  Input::SetButton(keyboard, "Run", false);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButton("Run"));
  EXPECT_FALSE(Input::GetButtonUp("Run"));

  Input::SetButton(touch, "Run", false);
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetButton("Run"));
  EXPECT_TRUE(Input::GetButtonUp("Run"));
}

// Asking twice for one name gives the same handle, which is why tests here can each ask for "pad"
// or "keyboard" without regard to the others.
TEST_F(InputTest, SourcesAreRegisteredOncePerName) {
  InputSource pad = Input::AddSource("pad");
  EXPECT_EQ(Input::AddSource("pad"), pad);
  EXPECT_NE(Input::AddSource("touch"), pad);
  EXPECT_NE(pad, Input::DefaultSource());
  Input::Reset();
  EXPECT_EQ(Input::AddSource("pad"), pad);  // drivers keep their handles across a reset
}

TEST_F(InputTest, ReleasingASourceLetsGoWithUpEdges) {
  InputSource pad = Input::AddSource("pad");
  InputSource keyboard = Input::AddSource("keyboard");
  Input::SetButton(pad, "Fire", true);
  Input::SetButton(pad, "Jump", true);
  Input::SetButton(keyboard, "Jump", true);
  Input::SetAxis(pad, "Horizontal", 0.8f);
  Input::BeginFrame();

  // The release shows at the next latch, as other writes do. Fire then comes up with an edge, and
  // the axis falls to 0 because no other source moves it.
  Input::ReleaseSource(pad);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonUp("Fire"));
  EXPECT_TRUE(Input::GetButton("Jump"));  // the keyboard still holds it
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, ResetForgetsHeldAndPendingInput) {
  Input::SetButton("Jump", true);
  Input::SetAxis("Horizontal", 1.0f);
  Input::BeginFrame();
  Input::SetButton("Fire", true);
  Input::SetButton("Fire", false);  // a pending tap
  Input::Reset();
  // Read with no BeginFrame in between: Reset clears the latched state too, not just what is
  // pending.
  EXPECT_FALSE(Input::GetButton("Jump"));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetButton("Jump"));
  // Unlike ReleaseSource, Reset leaves no up edge behind for a button that was held.
  EXPECT_FALSE(Input::GetButtonUp("Jump"));
  EXPECT_FALSE(Input::GetButtonDown("Fire"));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

int LinesWith(const std::vector<std::string>& lines, const std::string& fragment) {
  int n = 0;
  // The comparison gives a bool that adds 0 or 1, so a line counts once however often it contains
  // the fragment.
  for (const auto& l : lines) n += l.find(fragment) != std::string::npos;
  return n;
}

// "Jmp" is used four times and "Sideways" three, by readers and writers alike, yet each may log
// only one line. The writers also report an unknown name by returning false.
TEST_F(InputTest, UnknownNamesReadNothingAndWarnOnce) {
  Log::BeginCapture();
  Input::SetButton("Jump", true);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
  EXPECT_EQ(Input::GetAxisRaw("Sideways"), 0.0f);
  EXPECT_FALSE(Input::GetButton("Jmp"));
  EXPECT_FALSE(Input::GetButtonDown("Jmp"));
  EXPECT_FALSE(Input::GetButtonUp("Jmp"));
  EXPECT_FALSE(Input::SetButton("Jmp", true));
  EXPECT_FALSE(Input::SetAxis("Sideways", 1.0f));
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);  // a button is no axis
  EXPECT_FALSE(Input::GetButton("Horizontal"));
  EXPECT_FALSE(Input::GetButton("jump"));  // names are case-sensitive
  std::vector<std::string> lines = Log::EndCapture();

  EXPECT_EQ(LinesWith(lines, "unknown axis \"Sideways\""), 1);
  EXPECT_EQ(LinesWith(lines, "unknown button \"Jmp\""), 1);
  EXPECT_EQ(LinesWith(lines, "unknown axis \"Jump\" (it is a button)"), 1);
  EXPECT_EQ(LinesWith(lines, "unknown button \"Horizontal\" (it is an axis)"), 1);
  EXPECT_EQ(LinesWith(lines, "unknown button \"jump\""), 1);
  // The one valid press, made before the wrong names were tried, is still in place after them.
  EXPECT_TRUE(Input::GetButton("Jump"));
}

// Handles on either side of the valid range, 99 and -1, must change nothing, whether they are used
// to set a button, move an axis or release a source.
TEST_F(InputTest, UnregisteredSourceIsIgnored) {
  Log::BeginCapture();
  Input::SetButton(InputSource{99}, "Jump", true);
  Input::SetAxis(InputSource{-1}, "Horizontal", 1.0f);
  Input::ReleaseSource(InputSource{99});
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_TRUE(Log::Captured("unknown source \"99\""));
  Log::EndCapture();
}

}  // namespace
}  // namespace bb
