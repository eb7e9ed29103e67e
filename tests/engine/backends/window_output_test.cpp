// The window on SDL's display-less "dummy" video driver: a real window framebuffer drawn by the
// software renderer, which every machine has. The accelerated renderer cannot start there, which
// is the fallback case.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/backends/video_output.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/render/render_system.h"
#include "tests/engine/render/offscreen_fixture.h"
#include "tests/support/scoped_env.h"

namespace bb::test {
namespace {

// Each test opens its own window with OpenWindow and then steps frames; RenderSystem, a singleton
// shared between tests, draws into that window at the end of each frame. What a test changes there
// has to be put back, or it leaks into the next one.
class DummyWindow : public OffscreenTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Log::SetQuiet(true);
    OffscreenTest::SetUp();
    Runtime::Get().AddSystem(&RenderSystem::Get());  // draws at the end of each frame, as in the game
  }
  // Takes things down in the reverse order of their use: RenderSystem leaves the frame loop and
  // lets go of its plain pointer to the window before the window is destroyed, and SDL's video
  // subsystem closes last, after everything that draws through it.
  void TearDown() override {
    Runtime::Get().RemoveSystem(&RenderSystem::Get());
    RenderSystem::Get().SetOutput(nullptr);
    RenderSystem::Get().presentOnlyChanges = false;
    _window.reset();
    OffscreenTest::TearDown();
    Time::timeScale = 1;
    Log::SetQuiet(false);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // The fixture keeps ownership of the window and RenderSystem gets only a plain pointer, so
  // _window must outlive its use as the output. Screen's size is read here, so this comes after
  // SetUp.
  void OpenWindow(RendererChoice choice) {
    std::string error;
    _window = CreateWindowOutput("test", 1280, 720, choice, {Screen::width(), Screen::height()}, &error);
    ASSERT_TRUE(_window) << error;
    RenderSystem::Get().SetOutput(_window.get());
  }
  // As a member it is set when the fixture is constructed, before SetUp starts SDL's video, which
  // reads the variable to pick its driver.
  ScopedEnv _driver{"SDL_VIDEODRIVER", "dummy"};
  std::unique_ptr<VideoOutput> _window;
};

TEST_F(DummyWindow, AFailingAcceleratedRendererFallsBackToSoftwareWithALogLine) {
  // The capture must begin before the window opens, because the fallback line is logged during the
  // opening.
  Log::BeginCapture();
  OpenWindow(RendererChoice::Gpu);
  EXPECT_TRUE(Log::Captured("the accelerated renderer could not start"));
  Log::EndCapture();
  EXPECT_TRUE(_window->software());
  EXPECT_FALSE(_window->pacedByDisplay()) << "the software renderer has no vsync: the limiter paces";
}

TEST_F(DummyWindow, AHiddenWindowIsNotDrawn) {
  OpenWindow(RendererChoice::Software);
  MakeCamera();
  MakeSprite("quad", "Sprites/Test/quad", {0, 0, 0});
  Frames(1);
  EXPECT_EQ(RenderSystem::Get().stats().spritesDrawn, 1);
  int64_t before = RenderSystem::Get().framesNotDrawn();

  SDL_HideWindow(_window->window());
  EXPECT_FALSE(_window->visible());
  // Even a requested redraw does not make a hidden window draw: all five frames below count as not
  // drawn.
  RenderSystem::Get().Invalidate();
  Frames(5);
  EXPECT_EQ(RenderSystem::Get().framesNotDrawn() - before, 5);
  SDL_ShowWindow(_window->window());
  Frames(1);
  EXPECT_EQ(RenderSystem::Get().framesNotDrawn() - before, 5) << "shown again, it is drawn";
}

TEST_F(DummyWindow, APausedPictureIsPresentedOnlyWhenItChanges) {
  OpenWindow(RendererChoice::Software);
  RenderSystem& render = RenderSystem::Get();
  render.presentOnlyChanges = true;
  MakeCamera();
  SpriteRenderer* quad = MakeSprite("quad", "Sprites/Test/quad", {0, 0, 0});
  // Only differences from this count are compared, so frames that the shared RenderSystem skipped
  // earlier do not matter.
  const int64_t base = render.framesNotDrawn();
  auto notDrawn = [&] { return render.framesNotDrawn() - base; };
  Frames(2);
  EXPECT_EQ(notDrawn(), 0) << "in play every frame is drawn";

  // A time scale of zero is what counts as paused here. Of the ten frames that follow, the first
  // is drawn and the other nine are skipped, and each single change after that must leave the
  // count at 9.
  Time::timeScale = 0;
  Frames(10);
  EXPECT_EQ(notDrawn(), 9) << "the first paused frame is drawn, the same picture again is not";
  quad->transform->SetPosition({1, 0, 0});
  Frames(1);
  EXPECT_EQ(notDrawn(), 9) << "a moved sprite is a new picture";
  quad->color = Color{0, 1, 0, 1};
  Frames(1);
  EXPECT_EQ(notDrawn(), 9) << "so is a new colour";
  render.Invalidate();
  Frames(1);
  EXPECT_EQ(notDrawn(), 9) << "an uncovered window is drawn again";
  Frames(3);
  // The redraw was used up by one frame, so the three unchanged frames after it are skipped again:
  // 9 + 3 = 12.
  EXPECT_EQ(notDrawn(), 12);
}

// The software window draws the 320 x 180 view into a picture and enlarges it by the whole
// scale into the window's framebuffer itself, with bars around it; an unchanged picture is not
// presented again unless the window was uncovered.
TEST_F(DummyWindow, TheSoftwareWindowEnlargesThePictureByAWholeScaleBetweenBars) {
  OpenWindow(RendererChoice::Software);
  RenderSystem& render = RenderSystem::Get();
  render.barColor = Color{1, 0, 0, 1};
  // 1000 / 320 is 3.1 and 600 / 180 is 3.3, so the largest whole scale that fits both ways is 3.
  // The 40 and 60 pixels left over are split evenly, which gives bars of 20 at the sides and 30
  // above and below.
  SDL_SetWindowSize(_window->window(), 1000, 600);  // 3 x: 960 x 540 at (20, 30)
  MakeCamera({0, 0, -10}, Color{0, 0, 1, 1});
  SpriteRenderer* quad = MakeSprite("quad", "Sprites/Test/quad", {0, 0, 0});
  Frames(1);
  // Fetched after the resize, because SDL makes a new window surface when the size changes and the
  // old pointer is no longer valid.
  SDL_Surface* out = SDL_GetWindowSurface(_window->window());
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->w, 1000);
  // Reads one pixel in whatever format the window surface has: its bytes go into a zeroed value,
  // and SDL_GetRGB splits that by the format. Alpha is fixed at 255, and the comparison below
  // ignores it.
  auto at = [&](int x, int y) {
    Uint32 v = 0;
    std::memcpy(&v, static_cast<Uint8*>(out->pixels) + y * out->pitch + x * out->format->BytesPerPixel,
                out->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(v, out->format, &r, &g, &b);
    return Color32{r, g, b, 255};
  };
  auto same = [](Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  // The view covers x 20 to 979 and y 30 to 569, so 19, 980, 29 and 570 are the bar pixels that
  // touch it; an offset wrong by one shows up here or at the two view corners below.
  for (auto [x, y] : {std::pair{0, 0}, {19, 300}, {980, 300}, {500, 29}, {500, 570}, {999, 599}})
    EXPECT_TRUE(same(at(x, y), red)) << "bar at " << x << ", " << y;
  EXPECT_TRUE(same(at(20, 30), blue)) << "the view's corner";
  EXPECT_TRUE(same(at(979, 569), blue));
  // Every view pixel is a 3 x 3 block: the quad's edges fall on multiples of 3 from the corner.
  for (int y = 30; y < 570; y += 3)
    for (int x = 20; x < 980; x += 3)
      for (int k = 1; k < 9; ++k)
        if (!same(at(x + k % 3, y + k / 3), at(x, y))) {
          // k numbers the other eight pixels of the block row by row: k = 5 is (5 % 3, 5 / 3) =
          // (2, 1) from its top left.
          ADD_FAILURE() << "the block at " << x << ", " << y << " is not one colour";
          // Pushes both counters past their limits, so the first bad block ends the whole scan
          // with one failure instead of up to 320 x 180 of them.
          y = x = 10000;
          break;
        }

  // This count belongs to the window, apart from RenderSystem's framesNotDrawn: it tells how often
  // the window itself held back a picture equal to the last one.
  const int64_t leftOut = _window->presentsLeftOut();
  Frames(3);
  EXPECT_EQ(_window->presentsLeftOut() - leftOut, 3) << "the same picture is not presented again";
  quad->transform->SetPosition({1, 0, 0});
  Frames(1);
  EXPECT_EQ(_window->presentsLeftOut() - leftOut, 3) << "a moved sprite is presented";
  render.Invalidate();
  Frames(1);
  EXPECT_EQ(_window->presentsLeftOut() - leftOut, 3) << "an uncovered window is presented again";
  // TearDown does not restore the bar colour, so it is set back to black here.
  render.barColor = Color{0, 0, 0, 1};
}

}  // namespace
}  // namespace bb::test
