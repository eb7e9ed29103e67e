// The picture does not depend on the renderer: the same frames drawn offscreen (what headless
// screenshots use) and into a software-rendered window read back pixel for pixel the same, whole
// view scaled by an integer factor with nearest sampling and the letterbox bars included.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/run_app.h"
#include "tests/support/scoped_env.h"

namespace bb::test {
namespace {

struct Shot {
  const char* name;
  std::vector<std::string> args;
};
void PrintTo(const Shot& s, std::ostream* os) { *os << s.name; }

// Counts the pixels where two PNGs differ (all of them when the sizes differ or one is missing).
long DifferingPixels(const std::string& a, const std::string& b) {
  SDL_Surface* sa = IMG_Load(a.c_str());
  SDL_Surface* sb = IMG_Load(b.c_str());
  long differ = -1;
  if (sa && sb && sa->w == sb->w && sa->h == sb->h) {
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_RGBA32, 0);
    differ = 0;
    for (int y = 0; y < ca->h; ++y) {
      const Uint32* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(ca->pixels) + y * ca->pitch);
      const Uint32* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(cb->pixels) + y * cb->pitch);
      for (int x = 0; x < ca->w; ++x) differ += (ra[x] | 0xff000000u) != (rb[x] | 0xff000000u);
    }
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);
  }
  if (sa) SDL_FreeSurface(sa);
  if (sb) SDL_FreeSurface(sb);
  return differ;
}

class RendererPixels : public ::testing::TestWithParam<Shot> {};

TEST_P(RendererPixels, OffscreenAndSoftwareWindowDrawTheSamePicture) {
  ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  TempDir dir;
  // The window replays the frames at exactly 1/60 s, as the headless run steps them.
  std::ofstream(dir.File("still.txt")) << "# Brickbound input recording\n0 Horizontal 1\n";
  std::vector<std::string> common = GetParam().args;
  common.insert(common.end(), {"--frames", "45", "--replay", dir.File("still.txt"), "--prefs", dir.File("prefs.json")});

  std::vector<std::string> headless = common, windowed = common;
  headless.insert(headless.end(), {"--headless", "--screenshot", dir.File("offscreen.png")});
  windowed.insert(windowed.end(), {"--renderer", "software", "--screenshot", dir.File("window.png")});
  AppRun a = RunApp(headless);
  ASSERT_EQ(a.status, 0) << a.err;
  AppRun b = RunApp(windowed);
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_NE(b.err.find("renderer: software"), std::string::npos) << b.err;
  EXPECT_EQ(DifferingPixels(dir.File("offscreen.png"), dir.File("window.png")), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, RendererPixels,
    ::testing::Values(Shot{"RenderDemo", {"--data", BB_FIXTURES_DIR "/render/content", "--scene", "RenderDemo"}},
                      Shot{"Level1", {"--data", BB_CONTENT_DIR, "--level", "1"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bb::test
