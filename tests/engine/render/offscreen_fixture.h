#pragma once
// A runtime with the presentation test content and an offscreen output at the logical size, so
// one output pixel is one view pixel and drawn frames can be read back.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backends/video_output.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {

class OffscreenTest : public PresentationContentTest {
 protected:
  void SetUp() override {
    PresentationContentTest::SetUp();
    Screen::ResetLogicalSize();
    RenderSystem::Get().debugView = false;
    Open(Screen::kViewWidth, Screen::kViewHeight);
  }
  void TearDown() override {
    RenderSystem::Get().SetOutput(nullptr);
    _output.reset();
    RenderSystem::Get().debugView = false;
    PresentationContentTest::TearDown();
    DebugDraw::Clear();
    Screen::ResetLogicalSize();
    Screen::SetWindowSize(1280, 720);
  }

  void Open(int width, int height) {
    RenderSystem::Get().SetOutput(nullptr);
    std::string error;
    _output = CreateOffscreenOutput(width, height, &error);
    ASSERT_TRUE(_output) << error;
    RenderSystem::Get().SetOutput(_output.get());
  }

  // The output pixel at (x, y), origin top-left, after a Draw().
  Color32 Pixel(int x, int y) {
    Uint32 v = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(_output->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &v, 4);
    return {Uint8(v >> 16), Uint8(v >> 8), Uint8(v), Uint8(v >> 24)};
  }
  // The pixel at a world point seen through a camera at the origin with the default size.
  Color32 WorldPixel(float x, float y) {
    return Pixel(static_cast<int>(160 + x * 16), static_cast<int>(90 - y * 16));
  }

  Camera* MakeCamera(Vector3 position = {0, 0, -10}, Color background = Color::black()) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform->SetPosition(position);
    auto* cam = go->AddComponent<Camera>();
    cam->backgroundColor = background;
    return cam;
  }

  SpriteRenderer* MakeSprite(const std::string& name, const std::string& sprite, Vector3 position, int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform->SetPosition(position);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Resources::Load<Sprite>(sprite);
    r->sortingOrder = order;
    return r;
  }

  std::unique_ptr<VideoOutput> _output;
};

inline constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

}  // namespace bb::test
