// The log file opens before anything else at start-up, so whatever stands at its path must
// neither hold the game nor be replaced: lines then go to stderr only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "engine/platform/log.h"
#include "tests/engine/platform/temp_dir.h"

namespace bb {
namespace {

using bb::testing::ReadBytes;
using bb::testing::TempDir;

struct LogPath {
  const char* name;
  std::function<void(const std::string& path)> make;
  bool usable;
};
void PrintTo(const LogPath& c, std::ostream* os) { *os << c.name; }

class LogFilePath : public ::testing::TestWithParam<LogPath> {
 protected:
  void TearDown() override {
    Log::OpenFile("");
    Log::EndCapture();
    Log::SetQuiet(false);
  }
};

TEST_P(LogFilePath, IsWrittenWhenItIsAFileAndLeftAloneOtherwise) {
  TempDir dir;
  const std::string path = dir / "brickbound.log";
  GetParam().make(path);
  Log::SetQuiet(true);
  Log::BeginCapture();
  EXPECT_EQ(Log::OpenFile(path), GetParam().usable);  // returns at once, FIFO or not
  Log::Info("a line");
  Log::OpenFile("");
  std::vector<std::string> lines = Log::EndCapture();
  if (GetParam().usable) {
    EXPECT_NE(ReadBytes(path).find("a line\n"), std::string::npos);
    return;
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("cannot write the log file " + path), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("logging to stderr only"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LogFilePath,
    ::testing::Values(LogPath{"Missing", [](const std::string&) {}, true},
                      LogPath{"AnOldLog", [](const std::string& p) { bb::testing::WriteBytes(p, "old\n"); }, true},
                      LogPath{"Folder", [](const std::string& p) { std::filesystem::create_directories(p); }, false},
                      LogPath{"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false}),
    [](const ::testing::TestParamInfo<LogPath>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bb
