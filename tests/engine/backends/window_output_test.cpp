// The window on SDL's display-less "dummy" video driver: a real window framebuffer drawn by the
// software renderer, which every machine has. The accelerated renderer cannot start there, which
// is the fallback case.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/backends/video_output.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/render/render_system.h"
#include "tests/engine/render/offscreen_fixture.h"

namespace bb::test {
namespace {

class DummyWindow : public OffscreenTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Log::SetQuiet(true);
    OffscreenTest::SetUp();
    Runtime::Get().AddSystem(&RenderSystem::Get());  // draws at the end of each frame, as in the game
  }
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
  void OpenWindow(RendererChoice choice) {
    std::string error;
    _window = CreateWindowOutput("test", 1280, 720, choice, &error);
    ASSERT_TRUE(_window) << error;
    RenderSystem::Get().SetOutput(_window.get());
  }
  std::unique_ptr<VideoOutput> _window;
};

TEST_F(DummyWindow, AFailingAcceleratedRendererFallsBackToSoftwareWithALogLine) {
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
  const int64_t base = render.framesNotDrawn();
  auto notDrawn = [&] { return render.framesNotDrawn() - base; };
  Frames(2);
  EXPECT_EQ(notDrawn(), 0) << "in play every frame is drawn";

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
  EXPECT_EQ(notDrawn(), 12);
}

}  // namespace
}  // namespace bb::test
