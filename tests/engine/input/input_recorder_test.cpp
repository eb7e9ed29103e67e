/*
 * Checks that input recorded as text lines of frame, name and value reads back through InputScript
 * as the same input. The state is recorded after Input::BeginFrame, since the recorder works on
 * latched values, and lines are written only for changes; frame durations and focus have calls of
 * their own. The text can be read in memory, saved in one go, or streamed to disk with Open,
 * FlushIfDue and Finish. The input layer is global, so it is also reset between recording and
 * replaying.
 */
#include "engine/input/input_recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/platform/log.h"

namespace bb {
namespace {

class InputRecorderTest : public ::testing::Test {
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

// Everything a reader can see in one frame, edges included.
struct FrameView {
  InputSnapshot state;
  std::array<bool, kInputButtonCount> down{}, up{};
  // Compares the edge arrays along with the state, so a replay that holds the right buttons but
  // misses an edge still fails.
  friend bool operator==(const FrameView&, const FrameView&) = default;
};

FrameView View() {
  FrameView v{Input::Latched()};
  // Casts the index to the enum, so the InputButton values have to run from 0 to kInputButtonCount
  // - 1 without gaps.
  for (std::size_t b = 0; b < kInputButtonCount; ++b) {
    v.down[b] = Input::GetButtonDown(static_cast<InputButton>(b));
    v.up[b] = Input::GetButtonUp(static_cast<InputButton>(b));
  }
  return v;
}

TEST_F(InputRecorderTest, WritesOnlyChanges) {
  InputRecorder recorder;
  InputSnapshot s;
  recorder.Record(0, s);  // nothing held: nothing to write
  s.axes[0] = 1.0f;
  s.buttons[static_cast<std::size_t>(InputButton::Jump)] = true;
  recorder.Record(1, s);
  // The same state as frame 1, so the expected text has no line for frame 2.
  recorder.Record(2, s);
  s.axes[0] = -0.25f;
  s.buttons[static_cast<std::size_t>(InputButton::Jump)] = false;
  // The release is written out as 0, because a missing line means no change.
  recorder.Record(3, s);
  EXPECT_EQ(recorder.text(),
            "# Brickbound input recording: <frame> <name> <value>\n"
            "1 Horizontal 1\n"
            "1 Jump 1\n"
            "3 Horizontal -0.25\n"
            "3 Jump 0\n");
}

// Drives the layer through two sources with taps inside frames, awkward floats and overlapping
// holds, records it, then replays the file alone and expects every frame to read the same.
TEST_F(InputRecorderTest, ReplayReproducesEveryFrame) {
  InputSource keyboard = Input::AddSource("keyboard");
  InputSource pad = Input::AddSource("pad");
  // The fixed seed gives the same 600 frames on every run, so a failing frame can be reproduced.
  std::mt19937 random(7);
  // Values such as 1/3 and 1e-7 have no exact decimal form that is short, so they survive only if
  // the text carries enough digits to give the same float back.
  const std::array<float, 7> values = {0.0f, 1.0f, -1.0f, 1.0f / 3.0f, -0.1f, 1e-7f, 0.7071068f};

  InputRecorder recorder;
  std::vector<FrameView> original;
  const int kFrames = 600;
  for (int f = 0; f < kFrames; ++f) {
    // Makes zero to three changes a frame, so some frames record nothing and a button can go down
    // and up between two latches.
    for (int k = static_cast<int>(random() % 4); k > 0; --k) {
      InputSource source = random() % 2 ? keyboard : pad;
      // A single draw covers both kinds: numbers below kInputAxisCount are axes, and the rest,
      // less that count, are button indexes.
      unsigned what = random() % (kInputAxisCount + kInputButtonCount);
      if (what < kInputAxisCount)
        Input::SetAxis(source, static_cast<InputAxis>(what), values[random() % values.size()]);
      else
        Input::SetButton(source, static_cast<InputButton>(what - kInputAxisCount), random() % 2);
    }
    Input::BeginFrame();
    recorder.Record(f);
    original.push_back(View());
  }

  // Leaves the script as the only thing driving the layer; holds left from the recording pass
  // would mix into the replay.
  Input::Reset();
  std::string error;
  auto script = InputScript::Parse(recorder.text(), "recording.txt", &error);
  ASSERT_TRUE(script) << error;
  for (int f = 0; f < kFrames; ++f) {
    // Takes the place the source changes had in the first pass, before the latch. The frames run
    // in order because the lines hold only changes.
    script->Apply(f);
    Input::BeginFrame();
    ASSERT_EQ(View(), original[static_cast<std::size_t>(f)]) << "frame " << f;
  }
}

TEST_F(InputRecorderTest, SavedFileLoadsBack) {
  // The process id keeps test runs going on at the same time from sharing a file.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("bb_input_" + std::to_string(::getpid()) + "_record.txt"))
                         .string();
  InputRecorder recorder;
  Input::SetButton("Down", true);
  Input::SetAxis("Vertical", -1.0f);
  Input::BeginFrame();
  recorder.Record(0);
  std::string error;
  ASSERT_TRUE(recorder.Save(path, &error)) << error;

  // Were Down still held from before, the next latch would show no down edge and the check below
  // would fail.
  Input::Reset();
  auto script = InputScript::Load(path, &error);
  ASSERT_TRUE(script) << error;
  script->Apply(0);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonDown("Down"));
  EXPECT_EQ(Input::GetAxis("Vertical"), -1.0f);
  std::filesystem::remove(path);
}

TEST_F(InputRecorderTest, WritesADurationOnlyWhenItChanges) {
  InputRecorder recorder;
  // The first two frames write nothing, as 1/60 is what a script assumes until told otherwise.
  // Frame 4 has to write it out, since the duration before it differs. 0.1 + 0.2 needs 17 digits,
  // which shows whether the text keeps every bit.
  const double durations[] = {1.0 / 60, 1.0 / 60, 0.1 + 0.2, 0.1 + 0.2, 1.0 / 60, 0.05};
  for (int f = 0; f < static_cast<int>(std::size(durations)); ++f) recorder.RecordDuration(f, durations[f]);
  recorder.RecordFocus(6, false);
  EXPECT_EQ(recorder.text(),
            "# Brickbound input recording: <frame> <name> <value>\n"
            "2 dt 0.30000000000000004\n"
            "4 dt 0.016666666666666666\n"
            "5 dt 0.05\n"
            "6 focus 0\n");
  std::string error;
  auto script = InputScript::Parse(recorder.text(), "recording.txt", &error);
  ASSERT_TRUE(script) << error;
  // Frames without a line of their own keep the last duration written: frame 3 reads the value
  // from frame 2.
  for (int f = 0; f < static_cast<int>(std::size(durations)); ++f)
    EXPECT_EQ(script->FrameDuration(f), durations[f]) << "frame " << f << " reads back bit for bit";
  EXPECT_EQ(script->FocusChange(6), std::optional<bool>(false));
}

// Opened on a file, the recording is on disk while the run goes: what a crash leaves is readable.
TEST_F(InputRecorderTest, AnOpenedRecordingIsWrittenAsTheRunGoes) {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("bb_input_" + std::to_string(::getpid()) + "_stream.txt"))
                         .string();
  auto onDisk = [&] {
    // Opens the file anew on each call, so it sees only what the recorder has really written out
    // so far.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string error;
  {
    InputRecorder recorder({{"version", "9.9"}, {"level", "1"}});
    ASSERT_TRUE(recorder.Open(path, &error)) << error;
    EXPECT_EQ(onDisk(), "# Brickbound input recording: <frame> <name> <value>\n# version 9.9\n# level 1\n");
    InputSnapshot s;
    s.axes[0] = 1.0f;
    recorder.Record(0, s);
    // The time is an argument, so nothing waits: counted from 100.0, half a second later writes
    // nothing, and a full second later the duration of frame 1 reaches the file.
    recorder.FlushIfDue(100.0, 1);
    recorder.RecordDuration(1, 0.04);
    recorder.FlushIfDue(100.5, 2);  // not a second yet
    EXPECT_EQ(onDisk().find("dt"), std::string::npos);
    recorder.FlushIfDue(101.0, 2);
    auto script = InputScript::Parse(onDisk(), path, &error);
    ASSERT_TRUE(script) << error;
    // The unfinished file already tells its length, the 2 passed to the last flush. After Finish
    // it reads 3.
    EXPECT_EQ(script->HeaderValue("frames"), "2");
    EXPECT_EQ(script->FrameDuration(1), 0.04);
    EXPECT_TRUE(recorder.Finish(3, &error)) << error;
  }
  auto script = InputScript::Load(path, &error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->HeaderValue("frames"), "3");
  EXPECT_EQ(script->HeaderValue("version"), "9.9");
  std::filesystem::remove(path);
}

TEST_F(InputRecorderTest, OpeningInAMissingFolderIsAnError) {
  InputRecorder recorder;
  std::string error;
  EXPECT_FALSE(recorder.Open("/nonexistent-folder/rec.txt", &error));
  // Searching backwards from position 0 can match only at the start, so this checks how the
  // message begins and leaves its ending free.
  EXPECT_EQ(error.rfind("/nonexistent-folder/rec.txt: cannot write input recording", 0), 0u) << error;
}

TEST_F(InputRecorderTest, SaveIntoAMissingFolderIsAnError) {
  InputRecorder recorder;
  std::string error;
  // Nothing was recorded, but Save still has to try the file and report the failure with the path
  // in front, as Open does.
  EXPECT_FALSE(recorder.Save("/nonexistent-folder/rec.txt", &error));
  EXPECT_EQ(error.rfind("/nonexistent-folder/rec.txt: cannot write input recording", 0), 0u)
      << error;
}

}  // namespace
}  // namespace bb
