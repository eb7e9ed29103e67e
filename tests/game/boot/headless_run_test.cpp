// The executable end to end: a headless run prints its summary as the last line of stdout.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/run_app.h"

namespace bb::test {
namespace {

TEST(HeadlessRun, PrintsTheSummaryAsTheLastLine) {
  TempDir dir;
  AppRun run = RunApp({"--headless", "--frames", "120", "--print-state", "--data", BB_CONTENT_DIR, "--prefs",
                       dir.File("prefs.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  // Throws if the line isn't JSON, which also fails the test.
  auto state = nlohmann::json::parse(run.lastLine());
  // Checks the raw text, since the parsed object no longer shows which key was printed first.
  EXPECT_EQ(run.lastLine().rfind("{\"frames\":120,", 0), 0u) << run.lastLine();
  EXPECT_EQ(state["frames"], 120);
  // 120 frames of 1/60 s; the tolerance takes up rounding from adding them.
  EXPECT_NEAR(state["time"].get<double>(), 2.0, 1e-4);
  EXPECT_EQ(state["scene"], "Home");
}

TEST(HeadlessRun, ABadInputScriptIsAnErrorNamingTheLine) {
  TempDir dir;
  // The temporary stream closes at the end of the statement, so both lines are on disk before the
  // game starts. The second is the bad one, hence "in.txt:2:" below.
  std::ofstream(dir.File("in.txt")) << "0 Jump 1\n5 Jump 2\n";
  AppRun run = RunApp({"--headless", "--frames", "10", "--input", dir.File("in.txt"), "--data", BB_CONTENT_DIR,
                       "--prefs", dir.File("prefs.json")});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("in.txt:2:"), std::string::npos) << run.err;
}

// A command line that must fail. Status 2 stands for a bad option or input script, 1 for content,
// a scene or a recording file that can't be used. The fragment is sought anywhere in stderr and
// also names the case in test output.
struct FailCase {
  std::vector<std::string> args;
  int status;
  const char* fragment;
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.fragment; }

class HeadlessRunFails : public ::testing::TestWithParam<FailCase> {};

TEST_P(HeadlessRunFails, WithAClearMessage) {
  TempDir dir;
  std::vector<std::string> args = GetParam().args;
  // Added to each case's own flags: a private prefs file, and a limit of five frames so that a run
  // that wrongly starts still ends soon.
  args.insert(args.end(), {"--headless", "--frames", "5", "--prefs", dir.File("prefs.json")});
  AppRun run = RunApp(args);
  EXPECT_EQ(run.status, GetParam().status);
  // stderr is printed on a mismatch, because a run can fail with the right status for another
  // reason.
  EXPECT_NE(run.err.find(GetParam().fragment), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadlessRunFails,
                         ::testing::Values(FailCase{{"--data", "/nonexistent"}, 1, "no game content"},
                                           FailCase{{"--data", BB_CONTENT_DIR, "--scene", "Nowhere"}, 1,
                                                    "cannot load the scene 'Nowhere'"},
                                           FailCase{{"--bogus"}, 2, "unknown option"},
                                           FailCase{{"--data", BB_CONTENT_DIR, "--input", "/tmp"}, 2,
                                                    "/tmp: cannot open input script: it is a folder"},
                                           FailCase{{"--data", BB_CONTENT_DIR, "--record", "/nonexistent/run.txt"}, 1,
                                                    "/nonexistent/run.txt: cannot write input recording"},
                                           FailCase{{"--data", BB_FIXTURES_DIR "/content", "--scene", "Mixed"}, 1,
                                                    "cannot load the scene 'Mixed'"}));

}  // namespace
}  // namespace bb::test
