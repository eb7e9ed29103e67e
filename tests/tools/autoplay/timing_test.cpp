/*
 * Checks how a replay script is read and written, how far each input change may shift, and when a
 * copy of the replay makes its changes. Most tests are tables: a case struct, a PrintTo, one
 * parameterised body and an array of cases whose names become the test names, so a name must be
 * unique in its table and hold only letters and digits. Parse turns script text into changes for
 * the script, room and hold tests, and Track turns drawn steps into positions for the cue tests.
 * Counters are frame numbers throughout, and a change is named by its index among the grouped
 * frames, not by its line.
 */
#include "tools/autoplay/timing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>

namespace autoplay {
namespace {

Script Parse(const std::string& text) {
  std::istringstream in(text);
  return ParseScript(in);
}

// Five input lines on four frames (3, 22, 36 and 40), so four changes. The two comments before
// them are the head and the one after them is the tail.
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
  // An ASSERT, as the lines below index into the changes and must not run on a shorter list.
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
  // Frame 36 becomes 41, past the change at 40, while the vector keeps its old order: putting the
  // lines in frame order is left to FormatScript.
  s.changes[2].frame = 41;  // Jump 0 after Run 0
  const std::string out = FormatScript(s, 1700);
  EXPECT_NE(out.find("# run: --level 3 --seed 1 --frames 1700\n"), std::string::npos) << out;
  EXPECT_LT(out.find("40 Run 0"), out.find("41 Jump 0")) << out;
  EXPECT_EQ(Parse(out).changes.size(), 4u);
}

// The two lines of frame 20 are not next to each other in the text, yet they end up in one change,
// after that of frame 10.
TEST(ReplayScript, LinesOutOfOrderAreSortedIntoTheirFrames) {
  const Script s = Parse("20 Jump 0\n10 Jump 1\n20 Run 1\n");
  ASSERT_EQ(s.changes.size(), 2u);
  EXPECT_EQ(s.changes[0].frame, 10);
  EXPECT_EQ(s.changes[1].lines.size(), 2u);
}

// `earlier` and `later` are how many frames the change may move each way. A neighbour on the same
// input leaves the frames strictly between: a press at 10 with its release at 15 can move 15 - 10
// - 1 = 4 later.
struct RoomCase {
  const char* name;
  const char* script;
  size_t change;
  int earlier, later;
};
// GoogleTest finds this by the type of its argument; without it a failing case would print as raw
// bytes.
void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

class ChangeRoom : public ::testing::TestWithParam<RoomCase> {};

TEST_P(ChangeRoom, StopsShortOfTheNextChangeOfTheSameInput) {
  const RoomCase& c = GetParam();
  // No room is wider than the 8 passed here: in the last case the release at 40 would leave the
  // press at 30 nine frames, and 8 is expected.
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

// The window is the smaller of the two sides, the shift that clears in either direction: -2 to 3
// gives 2. The middle is half the sum of both ends, rounded towards zero: -3 to 0 gives -1, and -1
// to 4 gives 1.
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
  // The '|' counts as cleared, since the unshifted replay clears. Index 4 is shift 0, so index i
  // stands for shift i - 4.
  for (const char* p = c.outcomes; *p; ++p) cleared.push_back(*p != '.');
  // A row must have nine characters, or the shifts would no longer line up with the 4 passed
  // below.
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

// A track written as steps: each character one frame, from x 10 at counter 0. '>' a step of 0.2
// right, '<' left, '-' standing, 'g' a step right on the ground, 'n' no player yet.
std::vector<Where> Track(const char* steps) {
  // The step is added before the position is stored, so a first '>' puts 10.2 at counter 0. An 'n'
  // stores NaN and leaves x where it was.
  std::vector<Where> t;
  float x = 10;
  for (const char* p = steps; *p; ++p) {
    if (*p == 'n') {
      t.push_back({std::nanf(""), false});
      continue;
    }
    x += *p == '>' || *p == 'g' ? 0.2f : *p == '<' ? -0.2f : 0.0f;
    t.push_back({x, *p == 'g'});
  }
  return t;
}

// `way` is 1 for right and -1 for left; `after` is how many frames before the change the player
// had already reached the cue's x.
struct CueCase {
  const char* name;
  const char* steps;  // the change is made at the last counter
  bool keyed;
  int way, after;
};
void PrintTo(const CueCase& c, std::ostream* os) { *os << c.name; }

class ChangeCue : public ::testing::TestWithParam<CueCase> {};

TEST_P(ChangeCue, KeysToXOnlyWhileThePlayerRunsOneWay) {
  const CueCase& c = GetParam();
  const std::vector<Where> t = Track(c.steps);
  const int due = static_cast<int>(t.size()) - 1;
  const Cue cue = CueFor(t, due, 4);
  EXPECT_EQ(cue.keyed, c.keyed);
  // A cue that is not keyed goes by the clock, so its other fields are left unchecked.
  if (!c.keyed) return;
  EXPECT_EQ(cue.way, c.way);
  EXPECT_EQ(cue.after, c.after);
  EXPECT_FLOAT_EQ(cue.x, t.back().x);
}

// One standing frame is forgiven but two in a row are not. In the case ending in '-', x was
// reached a frame before the change, hence an `after` of 1.
const CueCase kCues[] = {
    {"RunningRight", ">>>>>>>", true, 1, 0},
    {"RunningLeft", "<<<<<<<", true, -1, 0},
    // The body is not stepped on every frame: one frame standing in a run is still the run.
    {"AFrameWithoutAStepInARun", ">>>>->>", true, 1, 0},
    {"MadeOnTheFrameWithoutAStep", ">>>>>>-", true, 1, 1},
    {"StandingIsAboutTime", ">>>>-->", false, 0, 0},
    {"StoodStill", "-------", false, 0, 0},
    {"TurnedIsAboutTime", ">>>><<<", false, 0, 0},
    {"TooSoonAfterTheStart", ">>>", false, 0, 0},
    {"NoPlayerYet", "nn>>>>>", false, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Tracks, ChangeCue, ::testing::ValuesIn(kCues),
                         [](const auto& info) { return std::string(info.param.name); });

// `grounded` is read at the same index as `xs`, so it must be at least as long. Thirteen
// characters cover counters 10 to 22, past the latest frame a change may fire, 16 + 4 = 20.
struct FireCase {
  const char* name;
  Cue cue;
  const char* xs;  // the copy's x from counter 10 on, a character a frame: digit d is x 20 + d/10
  const char* grounded;  // '1' standing, from counter 10 on
  int fired;             // the counter the change fires at, -1 not by the end
};
void PrintTo(const FireCase& c, std::ostream* os) { *os << c.name; }

class CueFiring : public ::testing::TestWithParam<FireCase> {};

// The change is due at counter 16 and may move 4 frames either way.
TEST_P(CueFiring, MeetsThePlayerWhereTheReplayDidWithinItsBound) {
  const FireCase& c = GetParam();
  // `reached` lives outside the loop so that one variable serves the calls of every frame, which a
  // cue firing some frames after its x depends on. The loop ends at the first firing.
  int reached = -1, fired = -1;
  for (int i = 0; c.xs[i] && fired < 0; ++i) {
    const Where at{20 + (c.xs[i] - '0') / 10.0f, c.grounded[i] == '1'};
    if (CueFires(c.cue, 16, 4, 10 + i, at, reached)) fired = 10 + i;
  }
  EXPECT_EQ(fired, c.fired);
}

// A cue keyed to x on a run to the right; `after` adds frames once x is reached, and `ground`
// holds the change back until the player stands.
Cue Right(float x, int after = 0, bool ground = false) {
  Cue c;
  c.keyed = true, c.x = x, c.way = 1, c.after = after, c.ground = ground;
  return c;
}
Cue Left(float x) {
  Cue c = Right(x);
  c.way = -1;
  return c;
}

// The first '6' in `xs` is where x reaches 20.6. In "2345678999999" it has index 4, so the change
// fires at 14; in "0001234567899" it has index 8, so at 18. With 20.6 passed from the start it
// waits for 16 - 4 = 12, and if never reached it fires at 20.
const FireCase kFirings[] = {
    {"AClockCueFiresOnItsOwnFrame", Cue{}, "0000000000000", "0000000000000", 16},
    {"OnTimeWhereTheReplayWas", Right(20.6f), "0123456789999", "0000000000000", 16},
    {"EarlierWhenThePlayerIsAhead", Right(20.6f), "2345678999999", "0000000000000", 14},
    {"NoSoonerThanItsBound", Right(20.6f), "9999999999999", "0000000000000", 12},
    {"LaterWhenThePlayerIsBehind", Right(20.6f), "0001234567899", "0000000000000", 18},
    {"NoLaterThanItsBound", Right(20.6f), "0000000000000", "0000000000000", 20},
    {"FramesAfterReachingX", Right(20.6f, 1), "0123456678999", "0000000000000", 17},
    {"RunningLeft", Left(20.4f), "9876543210000", "0000000000000", 15},
    {"AJumpFromTheFloorWaitsForTheFloor", Right(20.6f, 0, true), "0123456789999", "0000000001111", 19},
    {"AJumpFromTheFloorAtOnceWhenStanding", Right(20.6f, 0, true), "0123456789999", "1111111111111", 16},
};
INSTANTIATE_TEST_SUITE_P(Copies, CueFiring, ::testing::ValuesIn(kFirings),
                         [](const auto& info) { return std::string(info.param.name); });

// `press` is the index of the change that pressed the button, or -1 where the change is not a
// plain release of a held button.
struct HoldCase {
  const char* name;
  const char* script;
  size_t change;
  int press;
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class ButtonHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(ButtonHold, AReleaseFollowsItsOwnPress) {
  const HoldCase& c = GetParam();
  EXPECT_EQ(HoldOf(Parse(c.script).changes, c.change), c.press);
}

// In the first case the release is change 2 and its press is change 0: the Run line between them
// is skipped. In the third, Horizontal shares the release's frame, so the change is no hold.
const HoldCase kHolds[] = {
    {"AJumpsRelease", "10 Jump 1\n12 Run 1\n20 Jump 0\n", 2, 0},
    {"APressIsNoRelease", "10 Jump 1\n20 Jump 0\n", 0, -1},
    {"ReleasedWithOtherInputsIsNoHold", "10 Jump 1\n20 Jump 0\n20 Horizontal 0\n", 1, -1},
    // Where a run stops is about the place, not how long it went.
    {"StoppingARunIsNoHold", "10 Horizontal 1\n20 Horizontal 0\n", 1, -1},
    {"ReleasedWithoutAPress", "20 Jump 0\n", 0, -1},
};
INSTANTIATE_TEST_SUITE_P(Scripts, ButtonHold, ::testing::ValuesIn(kHolds),
                         [](const auto& info) { return std::string(info.param.name); });

// `at` is the last counter at which the player got further, and `longestStall` the most frames in
// a row without doing so.
struct ProgressCase {
  const char* name;
  std::vector<float> xs;  // from counter 0
  int at, longestStall;
};
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class WayOn : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(WayOn, CountsFromTheFurthestRightAndFromEachPipe) {
  const ProgressCase& c = GetParam();
  Progress p;
  for (size_t i = 0; i < c.xs.size(); ++i) p.Step(static_cast<int>(i), c.xs[i]);
  EXPECT_EQ(p.at, c.at);
  EXPECT_EQ(p.longestStall, c.longestStall);
}

// NaN stands for a frame with no player, as in Track.
const float kNone = std::nanf("");
// In the third case the best is 2 at counter 1; merely equalling it at counter 4 is no progress,
// so counters 2 to 4 make a stall of 3 until 2.5 passes it. In the pipe case the drop from 51 to
// 10 starts a new count, and 10.5 at counter 3 is further on.
const ProgressCase kWays[] = {
    {"RunningOn", {1, 2, 3, 4}, 3, 0},
    {"StuckAtAWall", {1, 2, 2, 2, 2}, 1, 3},
    {"BackAndOnAgainIsNoWayOnUntilPastTheBest", {1, 2, 1.5f, 1.8f, 2, 2.5f}, 5, 3},
    {"APipeCountsFromWhereItLeads", {50, 51, 10, 10.5f, 10.5f}, 3, 1},
    // A pipe's passage, with no player out, is time gone without getting further.
    {"NoPlayerIsNoStep", {kNone, 1, kNone, kNone, 1, 2}, 5, 3},
};
INSTANTIATE_TEST_SUITE_P(Tracks, WayOn, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

// `shifted` is the index of the change under test, which corrections must leave alone, and
// `budget` is how many corrected attempts may be asked for.
struct CorrectionCase {
  const char* name;
  size_t shifted;
  int budget;
  std::vector<int> firedAt;
  std::vector<int> failures;   // each attempt's failure, the first on the cues alone
  std::vector<std::string> tried;  // the corrections asked for after each ("" when none is left)
};
void PrintTo(const CorrectionCase& c, std::ostream* os) { *os << c.name; }

// Writes each correction as change@counter, joined by spaces, such as "3@101 4@181".
std::string Text(const std::vector<Correction>& cs) {
  std::string t;
  for (const Correction& c : cs) t += (t.empty() ? "" : " ") + std::to_string(c.change) + "@" + std::to_string(c.at);
  return t;
}

class FailingCopy : public ::testing::TestWithParam<CorrectionCase> {};

// The changes are made at the counters firedAt gives in every attempt; corrections reach 60 frames.
TEST_P(FailingCopy, RetimesTheChangesJustBeforeItsFailure) {
  const CorrectionCase& c = GetParam();
  // One corrector sees all the attempts of a case, as each answer depends on what was tried before
  // and how far it got.
  Corrector corrector(c.shifted, 60, c.budget);
  std::vector<std::string> tried;
  for (const int failedAt : c.failures) {
    Attempt a;
    a.failedAt = failedAt, a.firedAt = c.firedAt;
    std::vector<Correction> next;
    tried.push_back(corrector.Next(a, next) ? Text(next) : "");
  }
  EXPECT_EQ(tried, c.tried);
}

// A failure at 110 with a reach of 60 takes in changes from counter 50 on. The first case moves
// changes 3, 2 and 1 a frame later in turn, then change 3 a frame earlier. Where 3@101 moves the
// failure to 200, that correction is kept and the search goes on with change 4, fired at 180;
// change 3 at 100 is by then out of reach.
const CorrectionCase kCorrections[] = {
    {"TheLatestChangeAFrameFirstThenTheOthers", 0, 99, {10, 50, 90, 100}, {110, 110, 110, 110},
     {"3@101", "2@91", "1@51", "3@99"}},
    {"NeverTheShiftedChangeNorOnesBeforeIt", 2, 99, {10, 50, 90, 100}, {110, 110, 110},
     {"3@101", "3@99", "3@102"}},
    {"OnlyChangesJustBeforeTheFailure", 0, 99, {10, 20, 30, 100}, {110, 110, 110}, {"3@101", "3@99", "3@102"}},
    {"ChangesAfterTheFailureAreNone", 0, 99, {10, 120}, {110}, {""}},
    {"ACorrectionThatGetsFurtherIsKept", 0, 99, {10, 50, 90, 100, 180}, {110, 200, 200},
     {"3@101", "3@101 4@181", "3@101 4@179"}},
    {"ABudgetSpent", 0, 2, {10, 50, 90, 100}, {110, 110, 110}, {"3@101", "2@91", ""}},
};
INSTANTIATE_TEST_SUITE_P(Attempts, FailingCopy, ::testing::ValuesIn(kCorrections),
                         [](const auto& info) { return std::string(info.param.name); });

// A window as wide as the widest shift tried may really be wider, so it gets a plus; a smaller one
// ended at a shift that failed.
TEST(WindowText, SaysWhenTheWidestShiftTriedStillCleared) {
  EXPECT_EQ(WindowText(8, 8), "8+ frames");
  EXPECT_EQ(WindowText(3, 8), "3 frames");
  EXPECT_EQ(WindowText(0, 8), "0 frames");
}

}  // namespace
}  // namespace autoplay
