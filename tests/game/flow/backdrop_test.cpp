/*
 * Checks which picture stands behind a level, how it is scaled to fill the camera's view, and how
 * an interface element spins. Each test builds a small scene by hand, runs frames and reads the
 * renderer or the transform. The level number and the logical screen size are static and outlive a
 * scene, so the fixture restores them after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_manager.h"
#include "game/flow/background_manager.h"
#include "game/flow/rotate_ui.h"
#include "game/flow/scale_background.h"
#include "game/level/level_loader.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

Sprite MakeSprite(const char* path, float widthPx, float heightPx) {
  Sprite s;
  s.path = path;
  s.rect = {0, 0, widthPx, heightPx};
  return s;
}

class BackdropTest : public RuntimeTest {
 protected:
  void TearDown() override {
    LevelLoader::currentLevel = 0;
    Screen::ResetLogicalSize();
    RuntimeTest::TearDown();
  }
  Sprite editor = MakeSprite("editor", 16, 16), jungle = MakeSprite("jungle", 16, 16),
         cave = MakeSprite("cave", 16, 16), snow = MakeSprite("snow", 16, 16), desert = MakeSprite("desert", 16, 16),
         castle = MakeSprite("castle", 16, 16);

  // The backdrop as the scene has it, chosen for `level` before its first frame.
  std::string Shown(int level) {
    LevelLoader::currentLevel = level;
    GameObject* go = GameObject::Create("Backdrop");
    SpriteRenderer* r = go->AddComponent<SpriteRenderer>();
    // Stays in place when no picture is chosen, so "editor" as a result means that the level
    // number has no backdrop, as with 101 and -1.
    r->sprite = &editor;
    BackgroundManager* bg = go->AddComponent<BackgroundManager>();
    bg->layerBg = r;
    bg->jungleBg = &jungle;
    bg->caveBg = &cave;
    bg->snowBg = &snow;
    bg->desertBg = &desert;
    bg->castleBg = &castle;
    EXPECT_EQ(GameManager::_background.get(), bg);
    Frames(1);
    // Copied out before Reset clears the scene, renderer included. The reset lets the next call
    // start from an empty scene.
    std::string shown = r->sprite->path;
    Runtime::Get().Reset();
    return shown;
  }
};

TEST_F(BackdropTest, ChosenByLevelNumber) {
  struct Case {
    int level;
    const char* shown;
  };
  // In these cases multiples of ten from 10 to 100 show the castle and numbers ending in 5 the
  // cave. The others go by stretches of twenty, such as 21 to 39 for snow. 0 is jungle, not
  // castle.
  const Case cases[] = {
      {55, "cave"},   {56, "desert"}, {60, "castle"}, {61, "jungle"}, {85, "cave"},   {100, "castle"},
      {101, "editor"}, {-1, "editor"}, {0, "jungle"}, {1, "jungle"},  {5, "cave"},    {10, "castle"},
      {19, "jungle"}, {20, "castle"}, {21, "snow"},   {39, "snow"},   {40, "castle"}, {41, "desert"},
      {59, "desert"}, {79, "jungle"}, {80, "castle"}, {81, "snow"},   {95, "cave"},   {99, "snow"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(c.level), c.shown) << "level " << c.level;
}

TEST_F(BackdropTest, ScaleFillsTheView) {
  Screen::SetLogicalSize(200, 100);  // twice as wide as high
  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->tag = "MainCamera";
  camObject->AddComponent<Camera>()->orthographicSize = 5;
  Sprite picture = MakeSprite("picture", 160, 80);  // 10 x 5 units
  GameObject* go = GameObject::Create("Backdrop");
  go->transform->SetLocalScale(Vector3(3, 3, 3));
  go->AddComponent<SpriteRenderer>()->sprite = &picture;
  ScaleBackground* scale = go->AddComponent<ScaleBackground>();
  Frames(1);  // resized before the first frame
  // The view is 2 x 5 = 10 units high and 20 wide, so 20 / 10 and 10 / 5 both give 2, and the
  // default delta brings that to 2.1.
  EXPECT_NEAR(go->transform->localScale().x, 2.1f, 1e-5);
  EXPECT_NEAR(go->transform->localScale().y, 2.1f, 1e-5);
  EXPECT_EQ(go->transform->localScale().z, 1);
  scale->delta = 0;
  Screen::SetLogicalSize(320, 180);
  scale->Resize();
  // Each axis is fitted by itself: 17.78 / 10 = 1.778 across, 10 / 5 = 2 up. The earlier 2.1 must
  // not multiply in.
  EXPECT_NEAR(go->transform->localScale().x, 10.0f * 16 / 9 / 10, 1e-5);
  EXPECT_NEAR(go->transform->localScale().y, 2.0f, 1e-5);
}

TEST_F(BackdropTest, ScaleWithoutRendererChangesNothing) {
  GameObject* go = GameObject::Create("Plain");
  go->transform->SetLocalScale(Vector3(3, 2, 1));
  go->AddComponent<ScaleBackground>();
  Frames(1);
  EXPECT_EQ(go->transform->localScale(), Vector3(3, 2, 1));
}

TEST_F(BackdropTest, RotateUISpinsAboutTheViewAxis) {
  GameObject* go = GameObject::Create("Spinner");
  go->AddComponent<RotateUI>()->speed = 90;
  Frames(60);
  // 60 frames at speed 90 come to 1.5 degrees a frame; the tolerance takes up the summed rounding.
  EXPECT_NEAR(go->transform->localEulerAngles().z, 90, 0.01);
  EXPECT_EQ(go->transform->localEulerAngles().x, 0);
}

}  // namespace
}  // namespace bb::test
