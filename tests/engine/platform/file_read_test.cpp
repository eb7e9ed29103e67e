// The one open function: what it reads, what it refuses without blocking or touching it.
#include "engine/platform/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "tests/engine/platform/temp_dir.h"

namespace bb {
namespace {

using bb::testing::TempDir;
using bb::testing::WriteBytes;

// One row of the table. The test runs `make` once in a fresh temporary folder and then reads
// `path`. An empty `says` leaves the wording of a refusal unchecked, as in the row where nothing
// is there.
struct ReadCase {
  const char* name;
  std::function<void(const std::string& path)> make;  // puts something at `path`
  ReadResult result;
  const char* says;  // part of the reason, for the refusals
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure,
// instead of a dump of the struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadWholeFileCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadWholeFileCases, ReadsRegularFilesAndRefusesTheRestAtOnce) {
  const ReadCase& c = GetParam();
  TempDir dir;
  const std::string path = dir / "data.json";
  c.make(path);
  // Filled beforehand so that a refusal which merely leaves the caller's buffer alone fails the
  // check for an empty one below.
  std::string bytes = "left over", error;
  // Returning at all is half of it: a FIFO read with a plain open waits for a writer for ever.
  EXPECT_EQ(ReadWholeFile(path, bytes, &error, 64), c.result);
  if (c.result == ReadResult::Ok) {
    EXPECT_EQ(bytes, "{\"a\": 1}");
  } else {
    EXPECT_EQ(bytes, "");
    if (*c.says) {
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
}

// The test passes a cap of 64. The readable text is 8 bytes long, well under it, and the oversized
// row writes 65, one byte past it. The links show that the kind of the target decides: one to a
// regular file is read, one to a folder or device is refused.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadWholeFileCases,
    ::testing::Values(
        ReadCase{"RegularFile", [](const std::string& p) { WriteBytes(p, "{\"a\": 1}"); }, ReadResult::Ok, ""},
        ReadCase{"LinkToARegularFile",
                 [](const std::string& p) {
                   WriteBytes(p + ".real", "{\"a\": 1}");
                   std::filesystem::create_symlink(p + ".real", p);
                 },
                 ReadResult::Ok, ""},
        ReadCase{"Nothing", [](const std::string&) {}, ReadResult::Missing, ""},
        ReadCase{"Folder", [](const std::string& p) { std::filesystem::create_directory(p); }, ReadResult::Unusable,
                 "it is a folder, not a regular file"},
        ReadCase{"LinkToAFolder",
                 [](const std::string& p) {
                   std::filesystem::create_directory(p + ".d");
                   std::filesystem::create_symlink(p + ".d", p);
                 },
                 ReadResult::Unusable, "it is a folder"},
        ReadCase{"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, ReadResult::Unusable,
                 "it is a FIFO"},
        // Read to the end, a device such as this one never ends.
        ReadCase{"LinkToADevice", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
                 ReadResult::Unusable, "it is a device"},
        ReadCase{"LinkLoop", [](const std::string& p) { std::filesystem::create_symlink(p, p); }, ReadResult::Unusable,
                 "cannot open it"},
        ReadCase{"OverTheCap", [](const std::string& p) { WriteBytes(p, std::string(65, 'x')); }, ReadResult::TooLarge,
                 "larger than 64 bytes"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Leaves out the cap, so the default applies. The file exists but has mode 0, and the result must
// differ from Missing: a caller that took it for absent could start afresh over data that is still
// there.
TEST(ReadWholeFile, AFileItMayNotOpenIsUnusableNotMissing) {
  // Root bypasses the mode bits, so the chmod below would not stop the open and the case would
  // prove nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "root opens every file";
  TempDir dir;
  const std::string path = dir / "data.json";
  WriteBytes(path, "{}");
  ::chmod(path.c_str(), 0);
  std::string bytes, error;
  EXPECT_EQ(ReadWholeFile(path, bytes, &error), ReadResult::Unusable);
  // This is the system's own text for EACCES, so the reason has to carry the cause of the failed
  // open.
  EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
}

}  // namespace
}  // namespace bb
