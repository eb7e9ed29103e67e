#include "tools/autoplay/moves.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace autoplay {
namespace {

const Move& Named(const char* name) {
  for (const Move& m : Moves())
    if (std::strcmp(m.name, name) == 0) return m;
  ADD_FAILURE() << "no move " << name;
  return Moves().front();
}

// The jump held frame by frame over a run of moves, as "1" and "0".
std::string JumpOver(std::initializer_list<const char*> names) {
  std::string out;
  int heldOn = 0;
  for (const char* name : names) {
    const Move& m = Named(name);
    for (int i = 0; i < kMoveFrames; ++i) out += HeldAt(m, i, heldOn).jump ? '1' : '0';
    heldOn = HeldOnAfter(m, heldOn);
  }
  return out;
}

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

struct HoldCase {
  const char* name;
  std::initializer_list<const char*> moves;
  int pressed;  // frames the jump is held in all
  int presses;
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class JumpHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(JumpHold, LastsItsFramesAcrossTheMovesAfterIt) {
  const HoldCase& c = GetParam();
  const std::string jump = JumpOver(c.moves);
  EXPECT_EQ(Count(jump, "1"), c.pressed) << jump;
  EXPECT_EQ(Count("0" + jump, "01"), c.presses) << jump;
}

const HoldCase kHolds[] = {
    {"ALeapHoldsOnThroughARun", {"run-leap", "run", "run"}, 26, 1},
    {"ALatePressHoldsOnAsLong", {"run-leap-late", "run", "run"}, 26, 1},
    {"ANewPressLetsTheOldOneGoFirst", {"run-leap", "run-jump"}, 14 + 14, 2},
    {"AHopEndsInsideItsMove", {"run-hop", "run"}, 8, 1},
    {"NoPressNoJump", {"run", "walk", "stand"}, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Moves, JumpHold, ::testing::ValuesIn(kHolds),
                         [](const auto& info) { return std::string(info.param.name); });

// A press and its release closer than a person can time them would leave the timing window of
// one of them no room; every press holds at least eight frames.
TEST(Moves, EveryPressIsHeldLongEnoughToBeTimed) {
  for (const Move& m : Moves()) {
    if (m.jumpFrames > 0) {
      EXPECT_GE(m.jumpFrames, 8) << m.name;
    }
  }
}

TEST(Moves, ChangesCountTheLinesTheScriptGets) {
  Held before, now;
  now.horizontal = 1, now.run = true;
  std::string script;
  AppendChanges(script, 10, before, now);
  EXPECT_EQ(ChangeCount(before, now), 2);
  EXPECT_EQ(script, "10 Horizontal 1\n10 Run 1\n");
  EXPECT_EQ(ChangeCount(now, now), 0);
}

}  // namespace
}  // namespace autoplay
