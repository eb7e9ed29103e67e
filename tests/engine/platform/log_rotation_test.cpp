/*
 * Checks, on real files in a temporary folder, that rotation shifts a log and its numbered copies
 * up by one and copes with holes in the numbering.
 */
#include "engine/platform/log_rotation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/platform/temp_dir.h"

namespace bb {
namespace {

using bb::testing::ReadBytes;
using bb::testing::TempDir;
using bb::testing::WriteBytes;

TEST(LogRotation, KeepsTheLastFewRunsAndDropsTheOldest) {
  TempDir dir;
  const std::string log = dir / "game.log";
  for (int run = 1; run <= 6; ++run) {
    // With three copies kept, the sixth call drops run 2 from .3 and moves runs 3, 4 and 5 to .3,
    // .2 and .1.
    RotateLogFiles(log, 3);
    EXPECT_FALSE(std::filesystem::exists(log));
    WriteBytes(log, "run " + std::to_string(run));
  }
  EXPECT_EQ(ReadBytes(log), "run 6");
  EXPECT_EQ(ReadBytes(log + ".1"), "run 5");
  EXPECT_EQ(ReadBytes(log + ".2"), "run 4");
  EXPECT_EQ(ReadBytes(log + ".3"), "run 3");
  EXPECT_FALSE(std::filesystem::exists(log + ".4"));
}

TEST(LogRotation, GapsAreSkipped) {
  TempDir dir;
  const std::string log = dir / "game.log";
  WriteBytes(log + ".2", "older");
  RotateLogFiles(log, 3);  // no current log and no .1: .2 still moves down
  EXPECT_EQ(ReadBytes(log + ".3"), "older");
  EXPECT_FALSE(std::filesystem::exists(log + ".2"));
}

}  // namespace
}  // namespace bb
