// Fullscreen on a bare X server (no window manager): after every toggle the game draws for the
// size the window really has. Needs Xvfb; skipped where it is not installed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/bare_x_server.h"
#include "tests/support/run_app.h"

namespace bb::test {
namespace {

TEST(Fullscreen, WithoutAWindowManagerTheWindowTakesTheSizeDrawnFor) {
  BareXServer server;
  if (server.display().empty()) GTEST_SKIP() << "no Xvfb to run a bare X server";
  TempDir dir;
  std::string out = dir.File("out");
  ASSERT_EQ(RunWithEnvironment({BB_HELPER_DIR "/fullscreen_check", "3"}, WindowEnvironment(server), out), 0);
  std::ifstream in(out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Fullscreen, windowed again, fullscreen: each time the window is what the game draws for.
  EXPECT_EQ(lines, (std::vector<std::string>{"1024x768 1024x768", "640x360 640x360", "1024x768 1024x768"}));
}

}  // namespace
}  // namespace bb::test
