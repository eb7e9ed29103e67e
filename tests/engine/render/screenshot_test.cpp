// The executable's --screenshot: a headless run draws its last frame offscreen, exactly as the
// 1280 x 720 window would show it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "tests/support/run_app.h"

namespace bb::test {
namespace {

const std::string kDemo = BB_FIXTURES_DIR "/render/content";

Color32 PixelOf(SDL_Surface* s, int x, int y) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
  Color32 c{p[0], p[1], p[2], p[3]};
  SDL_FreeSurface(rgba);
  return c;
}

TEST(Screenshot, AHeadlessRunSavesTheLastFrameAtWindowSize) {
  TempDir dir;
  std::string png = dir.File("shot.png");
  AppRun run = RunApp({"--headless", "--frames", "10", "--data", kDemo, "--scene", "RenderDemo", "--screenshot", png,
                       "--prefs", dir.File("prefs.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPngSize(png, w, h));
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  SDL_Surface* s = IMG_Load(png.c_str());
  ASSERT_TRUE(s) << IMG_GetError();
  // The demo's camera background, a brick of the ground row (4x), the quad at (-6, 0) and the
  // timer text of the canvas.
  EXPECT_EQ(PixelOf(s, 640, 200), (Color32{92, 148, 250, 255}));
  EXPECT_EQ(PixelOf(s, 20, 700), (Color32{200, 96, 48, 255}));
  EXPECT_EQ(PixelOf(s, 4 * 56 + 8, 4 * 82 + 8), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(PixelOf(s, 4 * 56 + 56, 4 * 82 + 56), (Color32{255, 255, 255, 255}));
  SDL_FreeSurface(s);
}

TEST(Screenshot, NoneIsWrittenWithoutTheFlag) {
  TempDir dir;
  AppRun run = RunApp({"--headless", "--frames", "3", "--data", kDemo, "--scene", "RenderDemo", "--prefs",
                       dir.File("prefs.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  for (auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().extension(), ".png") << entry.path();
}

}  // namespace
}  // namespace bb::test
