// Every run writes its own log in the data folder, opened by a header saying what it came from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/boot/version.h"
#include "tests/support/run_app.h"

namespace bb::test {
namespace {

// An unreadable or empty file gives an empty string, so a missing log fails the header checks
// below instead of stopping the test.
std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

TEST(RunLog, EachRunHasAHeaderAndTheLogKeepsTheLastFewRuns) {
  TempDir dir;
  // Seven runs outnumber the five file names from the plain log to .4, so if old logs kept
  // shifting along, a .5 would be there for the last check to find.
  for (int run = 0; run < 7; ++run) {
    AppRun r = RunApp({"--headless", "--frames", "1", "--data", BB_CONTENT_DIR, "--prefs", dir.File("prefs.json")});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  const std::string log = dir.File("brickbound.log");
  for (const std::string& file : {log, log + ".1", log + ".4"}) {
    SCOPED_TRACE(file);
    std::string header = FirstLine(file);
    // Position 0, not merely found: the header has to begin with the name and version.
    EXPECT_EQ(header.find(std::string("Brickbound ") + kGameVersion + ", run of "), 0u) << header;
    EXPECT_NE(header.find(" UTC, renderer none, content "), std::string::npos) << header;
    EXPECT_NE(header.find("/content"), std::string::npos) << header;
  }
  EXPECT_FALSE(std::filesystem::exists(log + ".5"));
}

TEST(RunLog, VersionPrintsTheVersionAndStartsNothing) {
  AppRun r = RunApp({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("brickbound ") + kGameVersion + "\n");
}

}  // namespace
}  // namespace bb::test
