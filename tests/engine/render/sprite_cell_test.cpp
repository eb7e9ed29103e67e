// A sprite path names a cell of its sheet with "#<cell>"; anything but a whole number from 0 is a
// typo, refused with a line, never the whole sheet or a cell it happens to start with.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"

namespace bb {
namespace {

TEST(SpriteCells, ABadCellNumberIsAnErrorNotTheWholeSheet) {
  Application::SetDataPath(BB_FIXTURES_DIR "/render/content");
  Resources::UnloadAll();
  Log::SetQuiet(true);
  for (const char* cell : {"-5", "5x", "", "+1", " 1", "99999999999"}) {
    const std::string path = std::string("Sprites/Test/frames#") + cell;
    SCOPED_TRACE(path);
    Log::BeginCapture();
    EXPECT_EQ(Resources::Load<Sprite>(path), nullptr);
    std::vector<std::string> lines = Log::EndCapture();
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "sprite '" + path + "': bad cell number '" + cell + "' (a cell is a whole number from 0)");
  }
  Log::SetQuiet(false);
  const Sprite* second = Resources::Load<Sprite>("Sprites/Test/frames#1");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->rect.width, 16);
  Resources::UnloadAll();
  Application::SetDataPath("");
}

// Picture and sound headers are read through the game's open too: a FIFO is no picture, at once.
TEST(SpriteCells, AFifoAtAPicturesNameIsNoPicture) {
  char folder[] = "/tmp/bb-sprite-XXXXXX";
  ASSERT_TRUE(::mkdtemp(folder));
  const std::string fifo = std::string(folder) + "/sheet.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int width = 0, height = 0;
  EXPECT_FALSE(ReadPngSize(fifo, width, height));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bb
