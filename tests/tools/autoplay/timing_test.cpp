#include "tools/autoplay/timing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

namespace autoplay {
namespace {

Script Parse(const std::string& text) {
  std::istringstream in(text);
  return ParseScript(in);
}

const char* const kReplay =
    "# Found by tools/autoplay for level 3.\n"
    "# run: --level 3 --seed 1 --frames 1680\n"
    "3 Horizontal 1\n"
    "3 Run 1\n"
    "22 Jump 1\n"
    "36 Jump 0\n"
    "40 Run 0\n"
    "# effort 14690 states\n";

TEST(ReplayScript, KeepsItsCommentsAndGroupsTheLinesOfAFrame) {
  const Script s = Parse(kReplay);
  ASSERT_EQ(s.changes.size(), 4u);
  EXPECT_EQ(s.changes[0].frame, 3);
  EXPECT_EQ(s.changes[0].lines.size(), 2u);
  EXPECT_EQ(s.head.size(), 2u);
  ASSERT_EQ(s.tail.size(), 1u);
  EXPECT_EQ(s.tail[0], "# effort 14690 states");
  EXPECT_EQ(FormatScript(s), kReplay);
}

// A change moved past another is written after it, so the script stays in frame order; the run
// line's frames follow the new clear.
TEST(ReplayScript, AChangeMovedPastAnotherGoesAfterItAndTheRunLineFollows) {
  Script s = Parse(kReplay);
  s.changes[2].frame = 41;  // Jump 0 after Run 0
  const std::string out = FormatScript(s, 1700);
  EXPECT_NE(out.find("# run: --level 3 --seed 1 --frames 1700\n"), std::string::npos) << out;
  EXPECT_LT(out.find("40 Run 0"), out.find("41 Jump 0")) << out;
  EXPECT_EQ(Parse(out).changes.size(), 4u);
}

TEST(ReplayScript, LinesOutOfOrderAreSortedIntoTheirFrames) {
  const Script s = Parse("20 Jump 0\n10 Jump 1\n20 Run 1\n");
  ASSERT_EQ(s.changes.size(), 2u);
  EXPECT_EQ(s.changes[0].frame, 10);
  EXPECT_EQ(s.changes[1].lines.size(), 2u);
}

struct RoomCase {
  const char* name;
  const char* script;
  size_t change;
  int earlier, later;
};
void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

class ChangeRoom : public ::testing::TestWithParam<RoomCase> {};

TEST_P(ChangeRoom, StopsShortOfTheNextChangeOfTheSameInput) {
  const RoomCase& c = GetParam();
  const Room r = RoomFor(Parse(c.script).changes, c.change, 8);
  EXPECT_EQ(r.earlier, c.earlier);
  EXPECT_EQ(r.later, c.later);
}

const RoomCase kRooms[] = {
    {"AloneItMovesTheWholeWay", "10 Jump 1\n", 0, 8, 8},
    {"APressStopsBeforeItsRelease", "10 Jump 1\n15 Jump 0\n", 0, 8, 4},
    {"AReleaseStopsAfterItsPress", "10 Jump 1\n15 Jump 0\n", 1, 4, 8},
    {"OtherInputsAreNoBound", "10 Jump 1\n11 Run 0\n12 Horizontal 0\n", 0, 8, 8},
    {"ALineOfASharedFrameCounts", "10 Jump 1\n14 Run 1\n14 Jump 0\n", 1, 3, 8},
    {"AReleaseJustBeforeAPressLeavesNoRoom", "20 Jump 1\n29 Jump 0\n30 Jump 1\n40 Jump 0\n", 2, 0, 8},
};
INSTANTIATE_TEST_SUITE_P(Shifts, ChangeRoom, ::testing::ValuesIn(kRooms),
                         [](const auto& info) { return std::string(info.param.name); });

struct RangeCase {
  const char* name;
  const char* outcomes;  // shifts -4..4, earliest first: o cleared, . did not, | the change's own frame
  int earliest, latest, window, middle;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class ClearingShifts : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ClearingShifts, GiveTheWindowAndTheMiddle) {
  const RangeCase& c = GetParam();
  std::vector<bool> cleared;
  for (const char* p = c.outcomes; *p; ++p) cleared.push_back(*p != '.');
  ASSERT_EQ(cleared.size(), 9u);
  const ClearingRange r = RangeOf(cleared, 4);
  EXPECT_EQ(r.earliest, c.earliest);
  EXPECT_EQ(r.latest, c.latest);
  EXPECT_EQ(r.Window(), c.window);
  EXPECT_EQ(r.Middle(), c.middle);
}

const RangeCase kRanges[] = {
    {"EveryShiftClears", "oooo|oooo", -4, 4, 4, 0},
    {"NoShiftClears", "....|....", 0, 0, 0, 0},
    {"OnlyEarlierClears", "oooo|....", -4, 0, 0, -2},
    {"LateByOneFails", ".ooo|....", -3, 0, 0, -1},
    // A shift that clears beyond one that fails does not widen the window: the change is not free
    // to come anywhere in between.
    {"AClearBeyondAFailureIsNoPartOfIt", "o.oo|oo.o", -2, 2, 2, 0},
    {"AnOddWidthStaysNearerItsFrame", "..oo|ooo.", -2, 3, 2, 0},
    {"LopsidedMovesTowardsTheRoom", "...o|oooo", -1, 4, 1, 1},
};
INSTANTIATE_TEST_SUITE_P(Outcomes, ClearingShifts, ::testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowText, SaysWhenTheWidestShiftTriedStillCleared) {
  EXPECT_EQ(WindowText(8, 8), "8+ frames");
  EXPECT_EQ(WindowText(3, 8), "3 frames");
  EXPECT_EQ(WindowText(0, 8), "0 frames");
}

}  // namespace
}  // namespace autoplay
