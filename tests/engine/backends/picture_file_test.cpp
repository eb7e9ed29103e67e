// Every picture the window or the renderer decodes is opened through the game's open: what is not
// a regular file is refused at once (a plain open of a FIFO waits for a writer for ever).
#include "engine/backends/sdl/picture_file.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "tests/engine/platform/temp_dir.h"

namespace bb {
namespace {

struct PictureCase {
  const char* name;
  std::function<std::string(const bb::testing::TempDir&)> make;  // the path to load
  bool loads;
  const char* errorHas;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

const PictureCase kPictures[] = {
    {"TheShippedIcon", [](const auto&) { return std::string(BB_CONTENT_DIR "/Sprites/Icon/brickbound64.png"); }, true,
     ""},
    {"AFifo",
     [](const auto& dir) {
       const std::string p = dir / "icon.png";
       EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
       return p;
     },
     false, "FIFO"},
    {"AFolder",
     [](const auto& dir) {
       const std::string p = dir / "icon.png";
       std::filesystem::create_directory(p);
       return p;
     },
     false, "folder"},
    {"Missing", [](const auto& dir) { return dir / "icon.png"; }, false, "no such file"},
    {"NotAPicture",
     [](const auto& dir) {
       const std::string p = dir / "icon.png";
       bb::testing::WriteBytes(p, "not a picture");
       return p;
     },
     false, ""},
};

class PictureFile : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureFile, LoadsOnlyARegularPictureAndSaysWhyNot) {
  const PictureCase& c = GetParam();
  bb::testing::TempDir dir;
  std::string error;
  SDL_Surface* picture = LoadPictureFile(c.make(dir), &error);
  EXPECT_EQ(picture != nullptr, c.loads) << error;
  if (picture) {
    EXPECT_EQ(picture->w, 64);
    SDL_FreeSurface(picture);
  } else {
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureFile, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bb
