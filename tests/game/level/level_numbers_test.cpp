/*
 * Checks the functions that turn a level number into a file number, a file name, a catalogue world
 * and a location, and the one that reads a number back out of a name. The file number comes first:
 * both the name and the world are derived from it, not from the level. They are called directly on
 * plain values, with no runtime or content.
 */
#include "game/level/level_numbers.h"

#include <gtest/gtest.h>

namespace bb {
namespace {

// A world of 0 means that the file number has no catalogue.
struct LevelCase {
  int level;
  const char* file;
  int world;
};

TEST(LevelNumbers, LevelPicksFileAndCatalogue) {
  // Levels up to 55 use their own number; from 56 on 50 is taken off, so 56 reads Level6.tmx and
  // 129 reads Level79.tmx. The world follows the file number: level 60 is file 10 and so world 4.
  const LevelCase cases[] = {
      {1, "Level1.tmx", 1},     {12, "Level12.tmx", 1},   {19, "Level19.tmx", 1},  {20, "Level20.tmx", 4},
      {21, "Level21.tmx", 2},   {25, "Level25.tmx", 1},   {39, "Level39.tmx", 2},  {40, "Level40.tmx", 4},
      {41, "Level41.tmx", 3},   {50, "Level50.tmx", 4},   {55, "Level55.tmx", 1},  {56, "Level6.tmx", 1},
      {60, "Level10.tmx", 4},   {75, "Level25.tmx", 1},   {99, "Level49.tmx", 3},  {100, "Level50.tmx", 4},
      {0, "Level0.tmx", 1},     {-5, "Level-5.tmx", 0},   {129, "Level79.tmx", 4}, {130, "Level80.tmx", 0},
      {115, "Level65.tmx", 1},  {120, "Level70.tmx", 4},  {125, "Level75.tmx", 1}, {110, "Level60.tmx", 4},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    int n = LevelFileNumber(c.level);
    EXPECT_EQ(LevelFileName(n), c.file);
    EXPECT_EQ(CatalogueWorld(n), c.world);
  }
}

TEST(LevelNumbers, FileNumberZeroIsGrasslandNotCastle) {
  // 0 is a multiple of ten but not in the castle list.
  EXPECT_EQ(CatalogueWorld(0), 1);
  EXPECT_EQ(CatalogueWorld(80), 0);
  EXPECT_EQ(CatalogueWorld(85), 0);
  EXPECT_EQ(CatalogueWorld(-1), 0);
}

TEST(LevelNumbers, LocationForEveryPlatform) {
  const std::string data = "/opt/game/content", streaming = "/opt/game/content/StreamingAssets";
  // The data path is the archive here, and "!" separates it from the entry inside.
  EXPECT_EQ(LevelFileLocation(LevelPlatform::Android, data, streaming, "Level3.tmx"),
            "jar:file:///opt/game/content!/assets/Level3.tmx");
  // Relative, with neither directory in it.
  EXPECT_EQ(LevelFileLocation(LevelPlatform::WebGL, data, streaming, "Level3.tmx"), "StreamingAssets/Level3.tmx");
  // Built from the data path plus "/Data", not from the streaming path passed in.
  EXPECT_EQ(LevelFileLocation(LevelPlatform::MacOS, data, streaming, "Level3.tmx"),
            "file:///opt/game/content/Data/StreamingAssets/Level3.tmx");
  EXPECT_EQ(LevelFileLocation(LevelPlatform::IOS, data, streaming, "Level3.tmx"),
            "file:///opt/game/content/StreamingAssets/Level3.tmx");
  EXPECT_EQ(LevelFileLocation(LevelPlatform::Other, data, streaming, "Level3.tmx"),
            "file:///opt/game/content/StreamingAssets/Level3.tmx");
#if defined(__linux__) && !defined(__ANDROID__)
  EXPECT_EQ(CurrentLevelPlatform(), LevelPlatform::Other);
#endif
}

TEST(LevelNumbers, TheNumberOfAFileNameAndNothingElse) {
  struct Case {
    const char* name;
    const char* extension;
    int number;
  };
  // 0 means no level number. The extension must be the one asked for, the prefix is
  // case-sensitive, and only digits may stand between them. 99999999999 is refused because it does
  // not fit in 32 bits.
  for (const Case& c : {Case{"Level12.tmx", ".tmx", 12}, Case{"Level1.txt", ".txt", 1},
                        Case{"Level12.txt", ".tmx", 0}, Case{"Level.tmx", ".tmx", 0}, Case{"Level1a.tmx", ".tmx", 0},
                        Case{"level3.tmx", ".tmx", 0}, Case{"Level99999999999.tmx", ".tmx", 0},
                        Case{"Level-3.tmx", ".tmx", 0}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LevelNumberOfName(c.name, c.extension), c.number);
  }
}

}  // namespace
}  // namespace bb
