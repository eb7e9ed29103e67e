// A run recorded with uneven frame times replays to the same end, headless; older scripts keep
// their exact 1/60 s frames; a recording cut short by a crash still replays.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "engine/platform/log.h"
#include "game/boot/game_app.h"
#include "game/core/launch_options.h"
#include "tests/support/run_app.h"

namespace bb::test {
namespace {

// Walk right, jump twice, stop: the player is moving through most of it, so fixed steps that fall
// differently show up in the end position.
constexpr const char* kWalk =
    "0 Horizontal 1\n"
    "30 Jump 1\n"
    "45 Jump 0\n"
    "100 Jump 1\n"
    "104 Jump 0\n"
    "170 Horizontal 0\n";

// What a window gives when the display and the scheduler are having a bad day: mostly a little
// off a sixtieth, now and then a doubled frame or a long stall.
struct UnevenFrames {
  int n = 0;
  double operator()() {
    static constexpr double kPattern[] = {0.0169, 0.0163, 1.0 / 60, 0.0334, 0.0121, 0.0212, 0.25, 0.0158, 0.0401, 0.0166};
    return kPattern[n++ % std::size(kPattern)];
  }
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the game in this process and returns the run report it prints.
std::string RunInProcess(std::vector<std::string> args, std::function<double()> measure = nullptr) {
  LaunchOptions o;
  std::string error;
  EXPECT_TRUE(ParseLaunchOptions(args, o, error)) << error;
  std::ostringstream out;
  std::streambuf* saved = std::cout.rdbuf(out.rdbuf());
  int status = RunGame(o, std::move(measure));
  std::cout.rdbuf(saved);
  EXPECT_EQ(status, 0);
  std::string text = out.str();
  while (!text.empty() && text.back() == '\n') text.pop_back();
  auto nl = text.rfind('\n');
  return WithoutMemory(nl == std::string::npos ? text : text.substr(nl + 1));
}

class RecordedRun : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    std::ofstream(dir.File("walk.txt")) << kWalk;
  }
  void TearDown() override { Log::SetQuiet(false); }
  std::vector<std::string> Args(std::vector<std::string> more) {
    std::vector<std::string> args{"--headless", "--print-state", "--data", BB_CONTENT_DIR, "--prefs", dir.File("prefs.json")};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  TempDir dir;
};

TEST_F(RecordedRun, UnevenFrameTimesReplayHeadlessToTheSameReport) {
  std::string recorded = RunInProcess(Args({"--level", "1", "--frames", "240", "--input", dir.File("walk.txt"),
                                            "--record", dir.File("rec.txt")}),
                                      UnevenFrames{});
  std::string steady = RunInProcess(Args({"--level", "1", "--frames", "240", "--input", dir.File("walk.txt")}));
  ASSERT_NE(recorded, steady) << "the uneven frames must matter, or this test shows nothing";

  std::string replayed = RunInProcess(Args({"--replay", dir.File("rec.txt")}));
  EXPECT_EQ(replayed, recorded) << "level, seed, frame count and durations all come from the recording";
  EXPECT_NE(Slurp(dir.File("rec.txt")).find(" dt 0.25\n"), std::string::npos);
}

TEST_F(RecordedRun, AScriptWithoutDurationsReplaysInSixtiethsOfASecond) {
  std::string asInput = RunInProcess(Args({"--level", "1", "--frames", "200", "--input", dir.File("walk.txt")}));
  std::string asReplay = RunInProcess(Args({"--level", "1", "--frames", "200", "--replay", dir.File("walk.txt")}));
  EXPECT_EQ(asReplay, asInput);
  EXPECT_NE(asInput.find("\"time\":3.33333"), std::string::npos) << asInput;
}

// A focus change is part of the run: the same frame loses it on replay, and play stops there.
TEST_F(RecordedRun, AFocusLostInTheRunIsLostAgainInTheReplay) {
  std::ofstream(dir.File("away.txt")) << "0 Horizontal 1\n60 focus 0\n";
  std::string played = RunInProcess(Args({"--level", "1", "--frames", "120", "--input", dir.File("away.txt"),
                                          "--record", dir.File("rec.txt")}));
  EXPECT_NE(played.find("\"time\":1.0"), std::string::npos) << "scaled time stopped at frame 60: " << played;
  EXPECT_NE(Slurp(dir.File("rec.txt")).find("60 focus 0\n"), std::string::npos);
  EXPECT_EQ(RunInProcess(Args({"--replay", dir.File("rec.txt")})), played);
}

TEST_F(RecordedRun, ARecordingCutMidWriteReplaysUpToItsLastWholeLine) {
  RunInProcess(Args({"--level", "1", "--frames", "240", "--input", dir.File("walk.txt"), "--record", dir.File("rec.txt")}),
               UnevenFrames{});
  std::string text = Slurp(dir.File("rec.txt"));
  // Cut inside the line that lets go of the stick, as a crash during that write would.
  std::size_t stop = text.find("170 Horizontal 0");
  ASSERT_NE(stop, std::string::npos) << text;
  std::ofstream(dir.File("cut.txt"), std::ios::binary) << text.substr(0, stop + 6);
  std::ofstream(dir.File("whole.txt"), std::ios::binary) << text.substr(0, stop);

  Log::BeginCapture();
  std::string cut = RunInProcess(Args({"--replay", dir.File("cut.txt"), "--frames", "240"}));
  EXPECT_TRUE(Log::Captured("cut.txt:")) << "the cut line is named";
  Log::EndCapture();
  std::string whole = RunInProcess(Args({"--replay", dir.File("whole.txt"), "--frames", "240"}));
  EXPECT_EQ(cut, whole);
}

TEST_F(RecordedRun, AReplayOnOtherContentSaysSoAndPlaysOn) {
  RunInProcess(Args({"--level", "1", "--frames", "30", "--input", dir.File("walk.txt"), "--record", dir.File("rec.txt")}));
  std::string text = Slurp(dir.File("rec.txt"));
  std::size_t at = text.find("# content ");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, text.find('\n', at) - at, "# content 0123456789abcdef");
  text.replace(text.find("# version "), text.find('\n', text.find("# version ")) - text.find("# version "),
               "# version 0.0.1");
  std::ofstream(dir.File("other.txt"), std::ios::binary) << text;

  Log::BeginCapture();
  std::string report = RunInProcess(Args({"--replay", dir.File("other.txt")}));
  std::vector<std::string> lines = Log::EndCapture();
  int mentions = 0;
  for (const std::string& l : lines)
    if (l.find("recorded on version 0.0.1 and content 0123456789abcdef") != std::string::npos) ++mentions;
  EXPECT_EQ(mentions, 1);
  EXPECT_NE(report.find("\"frames\":30,"), std::string::npos) << report;
}

}  // namespace
}  // namespace bb::test
