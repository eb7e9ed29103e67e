// What a player at a terminal sees of a windowed run: without a display it stops at once with
// the README's advice instead of running unseen, and stdout holds the state line alone (the
// sign-in and ad lines go to the log).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/bare_x_server.h"
#include "tests/support/run_app.h"

namespace bb::test {
namespace {

std::string Slurp(const std::string& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(TerminalRun, AWindowedRunWithoutADisplayExitsOneAndSaysToRunHeadless) {
  TempDir dir;
  const std::string out = dir.File("out.txt");
  int status = RunWithEnvironment({BB_APP_PATH, "--frames", "30", "--data", BB_CONTENT_DIR, "--prefs", dir.File("prefs.json")},
                                  {"HOME=" + dir.path(), "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"}, out);
  EXPECT_EQ(status, 1);
  const std::string err = Slurp(out + ".err");
  EXPECT_NE(err.find("brickbound: cannot open a display"), std::string::npos) << err;
  EXPECT_NE(err.find("use --headless to run without a display"), std::string::npos) << err;
}

TEST(TerminalRun, AWindowedRunPrintsOnlyTheStateLineOnStdout) {
  BareXServer server;
  if (server.display().empty()) GTEST_SKIP() << "no Xvfb to run a bare X server";
  TempDir dir;
  const std::string out = dir.File("out.txt");
  std::vector<std::string> env = WindowEnvironment(server);
  env.push_back("HOME=" + dir.path());
  int status = RunWithEnvironment({BB_APP_PATH, "--frames", "30", "--print-state", "--data", BB_CONTENT_DIR, "--prefs",
                                   dir.File("prefs.json")},
                                  env, out);
  ASSERT_EQ(status, 0) << Slurp(out + ".err");
  const std::string stdoutText = Slurp(out);
  EXPECT_EQ(std::count(stdoutText.begin(), stdoutText.end(), '\n'), 1) << stdoutText;
  EXPECT_EQ(stdoutText.rfind("{\"frames\":30,", 0), 0u) << stdoutText;
  EXPECT_NE(Slurp(out + ".err").find("success"), std::string::npos) << "the sign-in line is in the log";
}

}  // namespace
}  // namespace bb::test
