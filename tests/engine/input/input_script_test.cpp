/*
 * Checks how InputScript reads its text format and replays it into the Input layer. Parse, or Load
 * for a file, gives back a script or fills in an error that starts with the file name;
 * Apply(frame) then hands over the changes due by that frame, and Input::BeginFrame latches them
 * for the readers. Frame lengths, focus changes, header values and the run line bypass the layer
 * and are asked of the script itself. Where a flaw must not fail the parse, the tests capture the
 * log and look for the warning there.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <optional>
#include <string>

#include "engine/platform/log.h"

namespace bb {
namespace {

// Input and Log hold state for the whole process, so the layer is reset before and after each
// test, and the log is quiet only while a test runs.
class InputScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Input::Reset();
  }
  void TearDown() override {
    Input::Reset();
    Log::SetQuiet(false);
  }

  // For texts that have to be valid. A failed parse is recorded with its message and an empty
  // script returned, so the test goes on without dereferencing an empty optional. It is
  // EXPECT_TRUE because the ASSERT macros work only in functions that return void.
  static InputScript MustParse(std::string_view text) {
    std::string error;
    auto script = InputScript::Parse(text, "moves.txt", &error);
    EXPECT_TRUE(script) << error;
    return script ? *script : InputScript{};
  }
};

struct BadLine {
  const char* text;
  const char* error;  // the whole message must start with this
};
void PrintTo(const BadLine& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class InputScriptBadLineTest : public InputScriptTest,
                               public ::testing::WithParamInterface<BadLine> {};

TEST_P(InputScriptBadLineTest, NamesFileLineAndFault) {
  std::string error;
  EXPECT_FALSE(InputScript::Parse(GetParam().text, "moves.txt", &error));
  // rfind with position 0 can match only at the start, so this is a starts-with check: 0 on a
  // match, npos otherwise.
  EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptBadLineTest,
    ::testing::Values(
        BadLine{"0 Jump", "moves.txt:1: expected 3 fields \"<frame> <name> <value>\", found 2"},
        BadLine{"0 Jump 1 # pressed", "moves.txt:1: expected 3 fields"},
        BadLine{"# header\n\n0 Jump 1\nx Jump 0",
                "moves.txt:4: frame \"x\" is not a non-negative integer"},
        BadLine{"-1 Jump 1", "moves.txt:1: frame \"-1\" is not a non-negative integer"},
        BadLine{"1.5 Jump 1", "moves.txt:1: frame \"1.5\" is not"},
        BadLine{"+3 Jump 1", "moves.txt:1: frame \"+3\" is not"},
        BadLine{"99999999999 Jump 1", "moves.txt:1: frame \"99999999999\" is not"},
        BadLine{"0 Jmp 1",
                "moves.txt:1: unknown input name \"Jmp\" (known: Horizontal, Vertical, Run,"},
        BadLine{"0 jump 1", "moves.txt:1: unknown input name \"jump\""},
        BadLine{"0 Horizontal 1.5",
                "moves.txt:1: value \"1.5\" for axis \"Horizontal\" is not a number from -1 to 1"},
        BadLine{"0 Vertical -1.01", "moves.txt:1: value \"-1.01\" for axis \"Vertical\""},
        BadLine{"0 Horizontal nan", "moves.txt:1: value \"nan\" for axis"},
        BadLine{"0 Horizontal 0.5x", "moves.txt:1: value \"0.5x\" for axis"},
        BadLine{"0 Horizontal left", "moves.txt:1: value \"left\" for axis"},
        BadLine{"0 Jump 2",
                "moves.txt:1: value \"2\" for button \"Jump\" is not 0 (up) or 1 (down)"},
        BadLine{"0 Jump 1.0", "moves.txt:1: value \"1.0\" for button \"Jump\""},
        BadLine{"0 Fire -1", "moves.txt:1: value \"-1\" for button \"Fire\""},
        BadLine{"0 Click", "moves.txt:1: Click needs the object name of a button"},
        BadLine{"x Click Resume", "moves.txt:1: frame \"x\" is not a non-negative integer"},
        BadLine{"4 Click Resume\n2 Jump 1", "moves.txt:2: frame 2 comes after frame 4"},
        BadLine{"5 Jump 1\r\n3 Jump 0\r\n",
                "moves.txt:2: frame 3 comes after frame 5; lines must be in frame order"},
        BadLine{"5 dt 0.02\n3 Jump 0\n", "moves.txt:2: frame 3 comes after frame 5"},
        BadLine{"0 dt fast", "moves.txt:1: value \"fast\" for dt is not a number of seconds from 0 to 3600"},
        BadLine{"0 dt -0.01", "moves.txt:1: value \"-0.01\" for dt is not"},
        BadLine{"0 dt 1e9", "moves.txt:1: value \"1e9\" for dt is not"},
        BadLine{"0 dt inf", "moves.txt:1: value \"inf\" for dt is not"},
        BadLine{"0 focus yes", "moves.txt:1: value \"yes\" for focus is not 0 (lost) or 1 (regained)"},
        BadLine{"0 Dt 0.02", "moves.txt:1: unknown input name \"Dt\""}));

// Fields are separated by runs of spaces and tabs, and the carriage return of a Windows line end
// is no part of the value. The last line counts without its newline because this text is no
// recording; a recording drops such a line.
TEST_F(InputScriptTest, AcceptsCommentsBlanksTabsAndWindowsLineEnds) {
  std::string error;
  const char* text =
      "# a comment\n"
      "\n"
      "   \t\n"
      "  # an indented comment\n"
      "0\tHorizontal\t-1\r\n"
      "  0   Jump   1  \r\n"
      "2 Horizontal .5\n"
      "2 Vertical 1e-1\n"
      "2 Jump 0";  // no newline at the end
  auto script = InputScript::Parse(text, "moves.txt", &error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->lastFrame(), 2);

  script->Apply(0);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  // No line names frame 1, so going from 0 straight to 2 leaves nothing out.
  script->Apply(2);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.5f);
  // An exact comparison: "1e-1" has to be read as the same float as the literal 0.1f.
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.1f);
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST_F(InputScriptTest, EmptyScriptDoesNothing) {
  InputScript script = MustParse("# nothing yet\n");
  // With no input lines the last frame is -1, one before frame 0, and the script is finished
  // before the first Apply.
  EXPECT_EQ(script.lastFrame(), -1);
  EXPECT_TRUE(script.finished());
  script.Apply(0);
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST_F(InputScriptTest, ApplyDrivesTheLayerFrameByFrame) {
  InputScript script = MustParse(
      "0 Horizontal 1\n"
      "2 Run 1\n"
      "3 Jump 1\n"
      "3 Jump 0\n"  // a tap inside one frame
      "5 Horizontal -0.5\n"
      "5 Run 0\n");
  // Per frame: Horizontal, Run held, Jump down, Jump up, Run up.
  struct Expect {
    float horizontal;
    bool run, jumpDown, jumpUp, runUp;
  };
  // A value holds until the next line for the same input, so Horizontal stays 1 from frame 0 until
  // frame 5 sets -0.5. Jump is pressed and released in frame 3, but the layer shows one edge a
  // frame: down in 3, up in 4. The seventh entry, frame 6, lies past the last line and shows that
  // Run's up edge lasts a single frame.
  const Expect frames[] = {
      {1.0f, false, false, false, false},  {1.0f, false, false, false, false},
      {1.0f, true, false, false, false},   {1.0f, true, true, false, false},
      {1.0f, true, false, true, false},    {-0.5f, false, false, false, true},
      {-0.5f, false, false, false, false},
  };
  for (int f = 0; f < static_cast<int>(std::size(frames)); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    script.Apply(f);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), frames[f].horizontal);
    EXPECT_EQ(Input::GetButton("Run"), frames[f].run);
    EXPECT_EQ(Input::GetButtonDown("Jump"), frames[f].jumpDown);
    EXPECT_EQ(Input::GetButtonUp("Jump"), frames[f].jumpUp);
    EXPECT_EQ(Input::GetButtonUp("Run"), frames[f].runUp);
  }
  EXPECT_TRUE(script.finished());
}

TEST_F(InputScriptTest, SkippedFramesStillApplyTheirChanges) {
  InputScript script = MustParse("1 Fire 1\n2 Horizontal 0.25\n4 Horizontal 1\n");
  // The first call is for frame 3, so it takes in the lines of frames 1 and 2 together. The line
  // of frame 4 stays pending: the axis reads 0.25 and not 1, and finished() is false.
  script.Apply(3);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonDown("Fire"));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.25f);
  EXPECT_FALSE(script.finished());
}

TEST_F(InputScriptTest, ScriptIsItsOwnSource) {
  InputSource keyboard = Input::AddSource("keyboard");
  Input::SetButton(keyboard, "Run", true);
  Input::SetAxis(keyboard, "Horizontal", -1.0f);
  InputScript script = MustParse("0 Run 1\n0 Horizontal 0.5\n1 Run 0\n");
  script.Apply(0);
  Input::BeginFrame();
  // The layer takes the value of larger magnitude, so the keyboard's -1 beats the script's 0.5.
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  script.Apply(1);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButton("Run"));  // the script's release leaves the keyboard's hold alone
}

// A dt line sets the length of its own frame and of those after it, up to the next dt line. Before
// the first one, a frame lasts 1/60 of a second.
TEST_F(InputScriptTest, DurationLinesHoldUntilTheNextOne) {
  InputScript script = MustParse(
      "0 Horizontal 1\n"
      "3 dt 0.025\n"
      "3 Jump 1\n"
      "5 dt 0.016666666666666666\n"
      "9 dt 0.25\n");
  EXPECT_TRUE(script.hasDurations());
  // dt lines count towards the last frame: the last input line is in frame 3, yet the answer is 9.
  EXPECT_EQ(script.lastFrame(), 9);
  // One entry per frame, from 0: frames 3 and 4 last 0.025, frames 5 to 8 are back at 1/60, and
  // frame 10 shows that the last length holds past the end of the script. The comparison is exact,
  // so the decimals in the text must read back as the very double that 1.0 / 60 gives.
  const double expected[] = {1.0 / 60, 1.0 / 60, 1.0 / 60, 0.025, 0.025, 1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60, 0.25, 0.25};
  for (int f = 0; f < static_cast<int>(std::size(expected)); ++f) EXPECT_EQ(script.FrameDuration(f), expected[f]) << f;
}

TEST_F(InputScriptTest, AScriptWithoutDurationLinesKeepsSixtiethsOfASecond) {
  InputScript script = MustParse("0 Horizontal 1\n40 Jump 1\n");
  EXPECT_FALSE(script.hasDurations());
  EXPECT_EQ(script.FrameDuration(0), 1.0 / 60.0);
  // Frame 1000 is far behind the last line, in frame 40, and still has a length.
  EXPECT_EQ(script.FrameDuration(1000), 1.0 / 60.0);
}

TEST_F(InputScriptTest, FocusLinesAreReadByFrame) {
  InputScript script = MustParse("10 focus 0\n25 focus 1\n");
  // FocusChange answers for one exact frame: false for lost, true for regained, nullopt where that
  // frame has no focus line. Frame 11 therefore does not repeat what frame 10 said.
  EXPECT_EQ(script.FocusChange(10), std::optional<bool>(false));
  EXPECT_EQ(script.FocusChange(25), std::optional<bool>(true));
  EXPECT_EQ(script.FocusChange(11), std::nullopt);
  EXPECT_TRUE(script.finished()) << "focus lines are not input changes";
}

TEST_F(InputScriptTest, ARecordingCarriesItsRunsIdentity) {
  InputScript script = MustParse(
      "# Brickbound input recording: <frame> <name> <value>\n"
      "# version 0.1.0\n"
      "# level 3\n"
      "# seed 9\n"
      "0 Horizontal 1\n"
      "# frames 60\n"
      "# a note from whoever sent it\n"
      "# frames 120\n");
  // The opening line makes this text a recording. The note near the end is no header line, and the
  // parse takes it without complaint.
  EXPECT_TRUE(script.isRecording());
  EXPECT_EQ(script.HeaderValue("version"), "0.1.0");
  EXPECT_EQ(script.HeaderValue("level"), "3");
  EXPECT_EQ(script.HeaderValue("seed"), "9");
  // The frame count may be given again and the later one replaces the earlier, unlike the level,
  // where the first one stays.
  EXPECT_EQ(script.HeaderValue("frames"), "120") << "the last count wins";
  // A key with no line reads as an empty string, the same as one whose line was ignored for a bad
  // value.
  EXPECT_EQ(script.HeaderValue("scene"), "");

  InputScript plain = MustParse("# level 3 is hard\n0 Jump 1\n");
  EXPECT_FALSE(plain.isRecording());
  EXPECT_EQ(plain.HeaderValue("level"), "") << "only a recording's comments are read";
}

// A header line that cannot be used is left out with one warning naming its line; the run then
// falls back on what the command line or the recording's input says.
TEST_F(InputScriptTest, ARecordingsBadHeaderLinesAreEachOneWarning) {
  struct Case {
    const char* line;
    const char* key;     // whose value must stay unset (or the first one)
    const char* value;   // what the key reads after it
    const char* warning;
  };
  const Case cases[] = {
      {"# frames -1", "frames", "", "run.txt:2: \"# frames\" expects a frame count from 0; the line is ignored"},
      {"# level abc", "level", "", "run.txt:2: \"# level\" expects a level number from 1; the line is ignored"},
      {"# level 0", "level", "", "run.txt:2: \"# level\" expects a level number from 1"},
      {"# seed 123456789012345678901", "seed", "",
       "run.txt:2: \"# seed\" expects a whole number from 0 to 18446744073709551615"},
      {"# seed", "seed", "", "run.txt:2: \"# seed\" expects one value"},
      {"# level 2\n# level 5", "level", "2", "run.txt:3: a second \"# level\" line; the first one counts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The capture is open only around Parse, so lines holds what this one parse logged.
    Log::BeginCapture();
    std::string error;
    auto script = InputScript::Parse(std::string("# Brickbound input recording\n") + c.line + "\n0 Jump 1\n",
                                     "run.txt", &error);
    std::vector<std::string> lines = Log::EndCapture();
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->HeaderValue(c.key), c.value);
    // ASSERT, because lines[0] is read next and must exist.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].rfind(c.warning, 0), 0u) << lines[0];
  }
}

// The "# run:" line is read although this script is no recording. Its text is split at spaces into
// separate arguments, and the second such line changes nothing. Without one the list is empty.
TEST_F(InputScriptTest, AnyScriptKeepsItsFirstRunLine) {
  InputScript stored = MustParse("# Found by a search.\n# run: --level 4 --seed 2\n# run: --level 9\n0 Jump 1\n");
  EXPECT_EQ(stored.runLine(), (std::vector<std::string>{"--level", "4", "--seed", "2"}));
  EXPECT_TRUE(MustParse("0 Jump 1\n").runLine().empty());
}

// A crash can stop a write anywhere in a line; the recorder ends every line it writes, so a line
// without its end is the cut one, whatever it happens to read like.
TEST_F(InputScriptTest, ARecordingCutMidLineReplaysUpToItsLastWholeLine) {
  const std::string whole =
      "# Brickbound input recording: <frame> <name> <value>\n"
      "0 Horizontal 1\n"
      "12 Jump 1\n"
      "14 Horizontal -0.75\n";
  // Each number is how many characters go from the end: 1 takes only the newline and leaves
  // "-0.75" complete, 3 leaves "-0.", 8 leaves "14 Horizonta" and 18 leaves just "14".
  for (std::size_t cut : {std::size_t{1}, std::size_t{3}, std::size_t{8}, std::size_t{18}}) {
    SCOPED_TRACE("cut " + std::to_string(cut));
    std::string text = whole.substr(0, whole.size() - cut);
    Log::BeginCapture();
    // The cut is logged and is no parse error, so MustParse must still succeed.
    InputScript script = MustParse(text);
    EXPECT_TRUE(Log::Captured("the recording ends in a cut-off line"));
    Log::EndCapture();
    EXPECT_EQ(script.lastFrame(), 12);
    Input::Reset();
    // Runs through frame 14, where the cut line would have taken effect, so that the check below
    // would notice it.
    for (int f = 0; f <= 14; ++f) {
      script.Apply(f);
      Input::BeginFrame();
    }
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "the cut -0.75 (or -0.7, or -0.) is not applied";
  }
}

// The process id in the name keeps test processes that run at the same time from writing to each
// other's files.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("bb_input_" + std::to_string(::getpid()) + "_" + name))
      .string();
}

TEST_F(InputScriptTest, LoadReadsAFileAndNamesItInErrors) {
  std::string path = TempPath("load.txt");
  { std::ofstream(path) << "0 Jump 1\n1 Jump maybe\n"; }
  std::string error;
  // The temporary stream above is destroyed at the end of its statement, which flushes and closes
  // the file before Load opens it.
  EXPECT_FALSE(InputScript::Load(path, &error));
  // Load puts the path where Parse puts its name argument. The good first line does not save the
  // script: one bad line fails the whole load.
  EXPECT_EQ(error, path + ":2: value \"maybe\" for button \"Jump\" is not 0 (up) or 1 (down)");

  { std::ofstream(path) << "0 Jump 1\n"; }
  auto script = InputScript::Load(path, &error);
  ASSERT_TRUE(script) << error;
  script->Apply(0);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  std::filesystem::remove(path);
}

// Click takes the rest of its line as one name: the two spaces inside "Level  Button 12" are kept,
// the one at the end is cut. Clicks reach the caller through the vector passed to Apply, while a
// Jump line of the same frame still goes to the Input layer.
TEST_F(InputScriptTest, ClickLinesNameAButtonToTheEndOfTheLine) {
  InputScript script = MustParse("3 Click PlayButton\n3 Jump 1\n5 Click Level  Button 12 \n");
  std::vector<std::string> clicks;
  script.Apply(2, &clicks);
  EXPECT_TRUE(clicks.empty());
  script.Apply(3, &clicks);
  EXPECT_EQ(clicks, std::vector<std::string>{"PlayButton"});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  clicks.clear();
  // Frame 9 is past the click in frame 5, which must come out all the same. The vector was cleared
  // first, so the name from frame 3 is not in the comparison.
  script.Apply(9, &clicks);
  EXPECT_EQ(clicks, std::vector<std::string>{"Level  Button 12"});
  EXPECT_TRUE(script.finished());
  std::string error;
  EXPECT_FALSE(InputScript::Parse("0 Click", "moves.txt", &error));
}

TEST_F(InputScriptTest, LoadOfAMissingFileIsAnError) {
  std::string path = TempPath("missing.txt");
  std::string error;
  EXPECT_FALSE(InputScript::Load(path, &error));
  // The message has the path but no line number, as no line was read.
  EXPECT_EQ(error.rfind(path + ": cannot open input script", 0), 0u) << error;
}

}  // namespace
}  // namespace bb
