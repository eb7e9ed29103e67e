/*
 * Draws small scenes into an offscreen output and checks the pixels read back together with the
 * render system's own records of what it drew, considered and measured. A test builds its scene
 * through the fixture, calls Draw and then inspects the result; lastDrawn and stats describe the
 * latest Draw, so they are read before the next one. At the fixture's default size a world unit is
 * 16 pixels, the world origin is at pixel (160, 90) and y grows upwards in the world but downwards
 * in the output. The tests go from placement, order and tint through culling and scaling to debug
 * lines and templates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/render/offscreen_fixture.h"

namespace bb::test {

using json = nlohmann::json;
namespace {

using RenderTest = OffscreenTest;

// Allows for rounding in each colour channel. Alpha is not compared.
void ExpectColor(Color32 got, Color32 want, int tolerance = 1) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
}

// Answers for the latest Draw. It compares pointers without following them.
bool Drawn(const SpriteRenderer* r) {
  auto& d = RenderSystem::Get().lastDrawn();
  return std::find(d.begin(), d.end(), r) != d.end();
}

// The four colours are those expected on screen after the change, not those in the picture. The
// turn is in degrees about z, positive anticlockwise.
struct MirrorCase {
  const char* name;
  Vector3 scale;
  bool flipX, flipY;
  float turn;
  Color32 topLeft, topRight, bottomLeft, bottomRight;
};

// The last case pins the order of operations. Mirroring gives green, red over white, blue; a
// quarter turn of that gives red, blue over green, white. Turning first and mirroring afterwards
// would give white, green over blue, red.
TEST_F(RenderTest, MirroringFlippingAndTurningMoveTheQuadrants) {
  // quad.png: red top-left, green top-right, blue bottom-left, white bottom-right.
  const MirrorCase cases[] = {
      {"as drawn", {1, 1, 1}, false, false, 0, kRed, kGreen, kBlue, kWhite},
      {"negative x scale", {-1, 1, 1}, false, false, 0, kGreen, kRed, kWhite, kBlue},
      {"flipX", {1, 1, 1}, true, false, 0, kGreen, kRed, kWhite, kBlue},
      {"flipX undoes a negative scale", {-1, 1, 1}, true, false, 0, kRed, kGreen, kBlue, kWhite},
      {"negative y scale", {1, -1, 1}, false, false, 0, kBlue, kWhite, kRed, kGreen},
      {"flipY", {1, 1, 1}, false, true, 0, kBlue, kWhite, kRed, kGreen},
      {"quarter turn anticlockwise", {1, 1, 1}, false, false, 90, kGreen, kWhite, kRed, kBlue},
      {"half turn", {1, 1, 1}, false, false, 180, kWhite, kBlue, kGreen, kRed},
      {"mirrored and turned", {-1, 1, 1}, false, false, 90, kRed, kBlue, kGreen, kWhite},
  };
  MakeCamera();
  SpriteRenderer* r = MakeSprite("Quad", "Sprites/Test/quad", {0.5f, 0.5f, 0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One renderer serves the whole table, so each pass sets scale, turn and both flips, leaving
    // nothing over from the case before.
    r->transform->SetLocalScale(c.scale);
    r->transform->SetLocalEulerAngles({0, 0, c.turn});
    r->flipX = c.flipX;
    r->flipY = c.flipY;
    RenderSystem::Get().Draw();
    // The sprite covers view pixels 160..175 x 74..89; sample each quadrant's middle.
    ExpectColor(Pixel(164, 78), c.topLeft);
    ExpectColor(Pixel(172, 78), c.topRight);
    ExpectColor(Pixel(164, 86), c.bottomLeft);
    ExpectColor(Pixel(172, 86), c.bottomRight);
    ExpectColor(Pixel(158, 82), kBlack);  // nothing spills outside
  }
}

TEST_F(RenderTest, MirroringKeepsThePivotInPlace) {
  MakeCamera();
  // A pivot at the left edge: mirroring swings the picture to the other side of the position.
  SpriteRenderer* r = MakeSprite("Quad", "Sprites/Test/quad", {0, 0, 0});
  // Changes a copy, so the sprite handed out by Resources keeps its own pivot.
  Sprite pivoted = *r->sprite;
  // (0, 0) is the lower left corner, so the picture covers pixels 160..175 across and 74..89 down,
  // right of and above the position.
  pivoted.pivot = {0, 0};
  r->sprite = &pivoted;
  RenderSystem::Get().Draw();
  ExpectColor(Pixel(164, 78), kRed);  // right of and above the position
  ExpectColor(Pixel(156, 78), kBlack);
  r->transform->SetLocalScale({-1, 1, 1});
  RenderSystem::Get().Draw();
  ExpectColor(Pixel(164, 78), kBlack);
  ExpectColor(Pixel(156, 78), kRed);  // mirrored: the left edge now lies at the position, on the right
  // The mirrored picture covers pixels 144..159, with its former right half now on the far left.
  ExpectColor(Pixel(148, 78), kGreen);
  // One unit wide from -1 to 0, so the bounds have to follow the mirrored picture and not just the
  // position.
  EXPECT_FLOAT_EQ(r->bounds().center.x, -0.5f);
}

TEST_F(RenderTest, HigherSortingOrderDrawsOnTopAndTiesGoToTheLaterCreated) {
  MakeCamera();
  SpriteRenderer* a = MakeSprite("A", "Sprites/Test/white", {0.5f, 0.5f, 0});
  SpriteRenderer* b = MakeSprite("B", "Sprites/Test/white", {0.5f, 0.5f, 0});
  SpriteRenderer* c = MakeSprite("C", "Sprites/Test/white", {0.5f, 0.5f, 0}, -1);
  // The three tiles cover the same square, so the pixel shows the colour of whichever was drawn
  // last.
  a->color = Color::red();
  b->color = Color::green();
  c->color = Color::blue();
  RenderSystem::Get().Draw();
  ExpectColor(Pixel(168, 82), kGreen);
  // The list is in drawing order, back to front: order -1 first, then the two with order 0 as they
  // were created.
  EXPECT_EQ(RenderSystem::Get().lastDrawn(), (std::vector<SpriteRenderer*>{c, a, b}));
  a->sortingOrder = 5;
  RenderSystem::Get().Draw();
  ExpectColor(Pixel(168, 82), kRed);
  // Depth plays no part: only the sorting order and creation order do.
  b->transform->SetPosition({0.5f, 0.5f, -5});
  c->sortingOrder = 9;
  RenderSystem::Get().Draw();
  ExpectColor(Pixel(168, 82), kBlue);
}

TEST_F(RenderTest, ColourAndAlphaTintMultiplyAndBlend) {
  MakeCamera();
  SpriteRenderer* under = MakeSprite("Under", "Sprites/Test/white", {0.5f, 0.5f, 0});
  SpriteRenderer* over = MakeSprite("Over", "Sprites/Test/white", {0.5f, 0.5f, 0}, 1);
  under->color = {1, 0, 0, 1};
  over->color = {0, 0, 1, 0.5f};
  RenderSystem::Get().Draw();
  // Half of blue over red: 255 * 0.5 = 127.5 in both channels. The wider tolerance leaves room for
  // rounding in both the tint and the blend.
  ExpectColor(Pixel(168, 82), {128, 0, 128, 255}, 2);
  over->color = {0, 0, 0, 0};  // fully transparent: nothing of it shows
  under->color = {0.5f, 1, 0.25f, 1};
  RenderSystem::Get().Draw();
  // White times the tint: 0.5 gives 128, 1 gives 255 and 0.25 gives 64.
  ExpectColor(Pixel(168, 82), {128, 255, 64, 255}, 2);
}

TEST_F(RenderTest, OnlyWhatMeetsTheViewIsDrawn) {
  struct Case {
    Vector3 at;
    bool drawn;
  };
  // The view spans x -10..10 and y -5.625..5.625; tiles are one unit wide around their position.
  const Case cases[] = {
      {{0, 0, 0}, true},       {{9.6f, 0, 0}, true},  {{10.6f, 0, 0}, false}, {{-10.4f, 0, 0}, true},
      {{-10.6f, 0, 0}, false}, {{0, 6, 0}, true},     {{0, 6.2f, 0}, false},  {{0, -6.2f, 0}, false},
      {{40, 0, 0}, false},     {{-300, 2, 0}, false},
  };
  Camera* cam = MakeCamera();
  std::vector<SpriteRenderer*> tiles;
  for (const auto& c : cases) tiles.push_back(MakeSprite("Tile", "Sprites/Test/white", c.at));
  // This one and the next two stand inside the view and are left out for other reasons: an
  // inactive object, a disabled renderer and a missing sprite.
  SpriteRenderer* hidden = MakeSprite("Hidden", "Sprites/Test/white", {1, 1, 0});
  hidden->gameObject->SetActive(false);
  SpriteRenderer* off = MakeSprite("Off", "Sprites/Test/white", {2, 1, 0});
  off->SetEnabled(false);
  SpriteRenderer* empty = MakeSprite("Empty", "Sprites/Test/white", {3, 1, 0});
  empty->sprite = nullptr;
  RenderSystem::Get().Draw();
  for (size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE("tile at x=" + std::to_string(cases[i].at.x) + " y=" + std::to_string(cases[i].at.y));
    EXPECT_EQ(Drawn(tiles[i]), cases[i].drawn);
  }
  EXPECT_FALSE(Drawn(hidden));
  EXPECT_FALSE(Drawn(off));
  EXPECT_FALSE(Drawn(empty));
  // The tiles at the origin, x = 9.6, x = -10.4 and y = 6.
  EXPECT_EQ(RenderSystem::Get().stats().spritesDrawn, 4);

  // Following the camera: what was out comes in and the rest goes.
  cam->transform->SetPosition({40, 0, -10});
  RenderSystem::Get().Draw();
  // The view now spans x 30..50, which holds just the tile at x = 40.
  EXPECT_EQ(RenderSystem::Get().lastDrawn(), (std::vector<SpriteRenderer*>{tiles[8]}));
  hidden->gameObject->SetActive(true);
  off->SetEnabled(true);
  cam->transform->SetPosition({0, 0, -10});
  RenderSystem::Get().Draw();
  EXPECT_TRUE(Drawn(hidden));
  EXPECT_TRUE(Drawn(off));
  Runtime::Get().DestroyImmediate(tiles[0]->gameObject);
  RenderSystem::Get().Draw();
  // Three of the four tiles remain, and the two renderers switched on again make five. The one
  // without a sprite still does not count.
  EXPECT_EQ(RenderSystem::Get().stats().spritesDrawn, 5);
}

TEST_F(RenderTest, ChildrenFollowTheirParentsTransform) {
  MakeCamera();
  GameObject* parent = GameObject::Create("Parent");
  SpriteRenderer* child = MakeSprite("Child", "Sprites/Test/quad", {0.5f, 0.5f, 0});
  // The parent is still at the origin with no scale or turn, so the child's local and world
  // positions are the same.
  child->transform->SetParent(parent->transform);
  parent->transform->SetPosition({50, 0, 0});
  RenderSystem::Get().Draw();
  EXPECT_FALSE(Drawn(child));
  parent->transform->SetPosition({-1, 0, 0});
  // The child's own transform is not touched. Its x becomes -1 + (-1 * 0.5) = -1.5, so it covers
  // -2..-1.
  parent->transform->SetLocalScale({-1, 1, 1});
  RenderSystem::Get().Draw();
  EXPECT_TRUE(Drawn(child));
  // The child sits at -1.5 now, mirrored: green on the left.
  ExpectColor(WorldPixel(-1.75f, 0.75f), kGreen);
  ExpectColor(WorldPixel(-1.25f, 0.75f), kRed);
}

TEST_F(RenderTest, MovedRenderersAreDrawnWhereTheyAreNow) {
  MakeCamera();
  SpriteRenderer* r = MakeSprite("Mover", "Sprites/Test/white", {0.5f, 0.5f, 0});
  RenderSystem::Get().Draw();
  ExpectColor(Pixel(168, 82), kWhite);
  r->transform->SetPosition({-3.5f, 0.5f, 0});
  RenderSystem::Get().Draw();
  ExpectColor(Pixel(168, 82), kBlack);
  ExpectColor(WorldPixel(-3.5f, 0.5f), kWhite);
  r->transform->SetPosition({30, 0, 0});
  RenderSystem::Get().Draw();
  EXPECT_FALSE(Drawn(r));
  // Something that keeps moving is followed wherever it goes.
  for (int i = 0; i < 10; ++i) {
    r->transform->SetPosition({30.f - float(i) * 3, 0, 0});
    RenderSystem::Get().Draw();
    // The steps go 30, 27, 24 and so on. At i = 6 the tile is at 12 and still outside; at i = 7 it
    // is at 9 and has to appear in that very frame.
    EXPECT_EQ(Drawn(r), 30.f - float(i) * 3 < 10.5f) << "frame " << i;
  }
  // A sprite swapped for a bigger one grows into the view.
  r->transform->SetPosition({10.6f, 0, 0});
  RenderSystem::Get().Draw();
  EXPECT_FALSE(Drawn(r));
  // The position stays put. The half width grows from 0.5 to 2, which moves the left edge from
  // 10.1 to 8.6, inside the view's edge at 10.
  r->transform->SetLocalScale({4, 4, 1});
  RenderSystem::Get().Draw();
  EXPECT_TRUE(Drawn(r));
}

TEST_F(RenderTest, AFarRendererTeleportedIntoViewIsDrawnInTheSameFrame) {
  MakeCamera();
  // A big level: thousands of renderers that never move, far to the right.
  for (int i = 0; i < 3000; ++i) MakeSprite("Tile", "Sprites/Test/white", {100.f + float(i % 500), float(i / 500), 0});
  SpriteRenderer* far = MakeSprite("Far", "Sprites/Test/white", {400, 40, 0});
  GameObject* group = GameObject::Create("Group");
  // Holder has no renderer of its own, so the group's move has to pass through a level with
  // nothing to draw.
  GameObject* holder = GameObject::Create("Holder", group->transform);
  GameObject* nested = GameObject::Create("Nested", holder->transform);
  nested->transform->SetLocalPosition({-2.5f, 0.5f, 0});
  nested->AddComponent<SpriteRenderer>()->sprite = Resources::Load<Sprite>("Sprites/Test/white");
  group->transform->SetPosition({500, -40, 0});
  // Several frames in which nothing moves, so the jump below concerns renderers that have been
  // standing still.
  for (int i = 0; i < 5; ++i) RenderSystem::Get().Draw();
  ASSERT_FALSE(Drawn(far));
  far->transform->SetPosition({0.5f, 0.5f, 0});
  group->transform->SetPosition({0, 0, 0});  // the grandchild comes along
  RenderSystem::Get().Draw();
  EXPECT_TRUE(Drawn(far));
  EXPECT_TRUE(Drawn(nested->GetComponent<SpriteRenderer>()));
  ExpectColor(WorldPixel(0.5f, 0.5f), kWhite);
  ExpectColor(WorldPixel(-2.5f, 0.5f), kWhite);
  // And away again: gone in the same frame, wherever it went.
  far->transform->SetPosition({-900, 300, 0});
  RenderSystem::Get().Draw();
  EXPECT_FALSE(Drawn(far));
  ExpectColor(WorldPixel(0.5f, 0.5f), kBlack);
}

TEST_F(RenderTest, CullingReMeasuresOnlyWhatMoved) {
  MakeCamera();
  std::vector<SpriteRenderer*> tiles;
  // Laid out as 100 columns by 20 rows, x -50..49 and y -10..9, so many tiles lie outside the
  // view. They are measured on the first Draw all the same.
  for (int i = 0; i < 2000; ++i)
    tiles.push_back(MakeSprite("Tile", "Sprites/Test/white", {float(i % 100) - 50, float(i / 100) - 10, 0}));
  RenderSystem::Get().Draw();
  EXPECT_EQ(RenderSystem::Get().stats().spritesMeasured, 2000) << "each new renderer once";
  RenderSystem::Get().Draw();
  // Nothing changed since the last Draw, so the stored bounds are used again.
  EXPECT_EQ(RenderSystem::Get().stats().spritesMeasured, 0);
  tiles[5]->transform->Translate({0, 1, 0});
  tiles[1500]->transform->Translate({3, 0, 0});
  tiles[1500]->transform->Translate({3, 0, 0});  // twice in a frame is measured once
  tiles[7]->transform->SetPosition(tiles[7]->transform->position());  // no change at all
  RenderSystem::Get().Draw();
  // Tiles 5 and 1500. Setting tile 7 to the position it already has does not count as a move.
  EXPECT_EQ(RenderSystem::Get().stats().spritesMeasured, 2);
  Sprite* brick = Resources::Load<Sprite>("Sprites/Test/brick");
  // A new sprite can change the size, so the tile is measured again although its transform stayed
  // the same. It stands at (49, 9), outside the view, which makes no difference.
  tiles[1999]->SetSprite(brick);
  RenderSystem::Get().Draw();
  EXPECT_EQ(RenderSystem::Get().stats().spritesMeasured, 1);
}

TEST_F(RenderTest, ASpriteSetFarAwayIsCulledByItsNewSize) {
  MakeCamera();
  SpriteRenderer* r = MakeSprite("Banner", "Sprites/Test/white", {40, 0, 0});
  RenderSystem::Get().Draw();
  EXPECT_FALSE(Drawn(r));
  // A sprite 100 units wide around the same position reaches back into the view.
  Sprite* wide = Resources::Load<Sprite>("Sprites/Test/white");
  // Static because the renderer still points to it when the test body has ended and the scene is
  // being taken down.
  static Sprite banner;
  banner = *wide;
  // Width in units is the rect's width divided by pixelsPerUnit, which comes to 100 here. Centred
  // on x = 40 the picture spans -10..90 and so covers the whole right half of the view and more.
  banner.pixelsPerUnit = wide->rect.width / 100.f;
  r->SetSprite(&banner);
  RenderSystem::Get().Draw();
  EXPECT_TRUE(Drawn(r));
  ExpectColor(WorldPixel(0, 0), kWhite);
}

// Transforms no level should have, from data or from code: the grid still buckets them, nothing
// overflows, and the rest of the world is drawn as before.
TEST_F(RenderTest, HostileTransformsAreCulledWithoutOverflow) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    Vector3 position, scale;
  };
  // 3e38 is close to the largest float, so doubling it or converting it to pixels goes to
  // infinity. NaN compares false with everything, so range checks written as comparisons can let
  // it through or drop it.
  const Case cases[] = {
      {"huge scale", {0, 0, 0}, {3e38f, 3e38f, 1}},
      {"huge negative scale", {0, 0, 0}, {-3e38f, -3e38f, 1}},
      {"infinite scale", {0, 0, 0}, {kInf, kInf, 1}},
      {"far position", {3e38f, -3e38f, 0}, {1, 1, 1}},
      {"infinite position", {kInf, -kInf, 0}, {1, 1, 1}},
      {"NaN position", {std::nanf(""), 0, 0}, {1, 1, 1}},
      {"NaN scale", {0, 0, 0}, {std::nanf(""), 1, 1}},
  };
  MakeCamera();
  SpriteRenderer* plain = MakeSprite("Plain", "Sprites/Test/white", {-5.5f, 0.5f, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteRenderer* odd = MakeSprite("Odd", "Sprites/Test/white", c.position);
    odd->transform->SetLocalScale(c.scale);
    RenderSystem::Get().Draw();
    EXPECT_TRUE(Drawn(plain));
    ExpectColor(WorldPixel(-5.5f, 0.5f), kWhite);
    // The renderer has to be found again in whatever cell the odd transform put it, then taken out
    // of there and entered anew.
    odd->transform->SetPosition({1, 1, 0});  // and moved on from there
    RenderSystem::Get().Draw();
    Runtime::Get().DestroyImmediate(odd->gameObject);
  }
  // The same from a template, copied into the scene.
  const GameObject* huge = Resources::LoadTemplate("Test/HugeScale");
  ASSERT_NE(huge, nullptr);
  GameObject* copy = Instantiate(huge);
  RenderSystem::Get().Draw();
  copy->transform->SetPosition({0, 5, 0});
  RenderSystem::Get().Draw();
  EXPECT_TRUE(Drawn(plain));
  // The result of the ray does not matter; the call and the frames after it are there to run the
  // physics with a shape of this size.
  Physics2D::Raycast({0, 0}, {1, 0}, 10);  // its collider, as big, goes into the physics world
  Frames(2);
}

TEST_F(RenderTest, CullingLooksAtWhatIsUnderTheViewNotAtTheWholeLevel) {
  Camera* cam = MakeCamera();
  for (int i = 0; i < 20; ++i) MakeSprite("Near", "Sprites/Test/white", {float(i) - 9.5f, -5, 0});
  for (int i = 0; i < 20000; ++i) MakeSprite("Far", "Sprites/Test/white", {50.f + float(i % 2000), float(i / 2000), 0});
  for (int i = 0; i < 3; ++i) RenderSystem::Get().Draw();
  EXPECT_EQ(RenderSystem::Get().stats().spritesDrawn, 20);
  // Equal to the number of near tiles, so not one of the 20000 far ones was even looked at.
  EXPECT_EQ(RenderSystem::Get().stats().spritesConsidered, 20);
  cam->transform->SetPosition({1000, 4.5f, -10});
  RenderSystem::Get().Draw();
  // The view spans x 990..1010, which meets the tiles at 990 to 1010, 21 columns. In y it spans
  // -1.125..10.125 and so takes in the ten rows 0..9.
  EXPECT_EQ(RenderSystem::Get().stats().spritesDrawn, 21 * 10);
  // The view spans four 8-unit columns of cells: at most 33 columns of tiles, 10 high.
  EXPECT_LE(RenderSystem::Get().stats().spritesConsidered, 33 * 10);
}

TEST_F(RenderTest, TheViewIsScaledIntoTheLetterboxOfTheOutput) {
  // The largest whole scale that fits: 320 * 4 = 1280 and 180 * 4 = 720. The remaining 86 and 48
  // pixels are split evenly into bars of 43 and 24.
  Open(1366, 768);  // 4x, the view at (43, 24), bars around
  MakeCamera({0, 0, -10}, {0, 0, 1, 1});
  MakeSprite("Quad", "Sprites/Test/quad", {0.5f, 0.5f, 0});
  RenderSystem::Get().Draw();
  ExpectColor(Pixel(10, 300), kBlack);    // left bar
  ExpectColor(Pixel(600, 10), kBlack);    // top bar
  ExpectColor(Pixel(43, 24), kBlue);      // the view's top-left pixel: background
  // 43 + 1280 - 1 = 1322 and 24 + 720 - 1 = 743, so the next pixel in both directions belongs to
  // the bars.
  ExpectColor(Pixel(1322, 743), kBlue);   // its bottom-right
  ExpectColor(Pixel(1323, 744), kBlack);
  // View pixel (160, 74) is the quad's top-left: output 43 + 640 .. +3, 24 + 296 .. +3.
  for (int dx : {0, 3})
    for (int dy : {0, 3}) ExpectColor(Pixel(43 + 640 + dx, 24 + 296 + dy), kRed);
  // One pixel to the left lies view pixel 159, still background: the quad's edge falls exactly on
  // a block boundary.
  ExpectColor(Pixel(43 + 640 - 1, 24 + 296), kBlue);
}

TEST_F(RenderTest, WithoutACameraTheTargetIsClearedToTheClearColour) {
  MakeSprite("Quad", "Sprites/Test/quad", {0.5f, 0.5f, 0});
  RenderSystem::Get().Draw();
  Color32 want = Color32::From(RenderSystem::Get().clearColor);
  // The quad would show red here if it were drawn, so this pixel also proves that sprites are
  // skipped without a camera.
  ExpectColor(Pixel(164, 78), want);
  EXPECT_TRUE(RenderSystem::Get().lastDrawn().empty());
}

TEST_F(RenderTest, OneTexturePerPictureAndNewOnesForANewOutput) {
  MakeCamera();
  MakeSprite("A", "Sprites/Test/frames#0", {-2, 0, 0});
  MakeSprite("B", "Sprites/Test/frames#2", {2, 0, 0});
  MakeSprite("C", "Sprites/Test/white", {0, 2, 0});
  RenderSystem::Get().Draw();
  // Three sprites but two pictures: both frames are cut from the same one and share its texture.
  EXPECT_EQ(RenderSystem::Get().textures().size(), 2u);
  ExpectColor(WorldPixel(-2, 0), kRed);
  ExpectColor(WorldPixel(2, 0), kBlue);
  Open(640, 360);
  // SDL textures belong to the renderer that made them, so the old ones cannot be used with the
  // new output. The next Draw loads them again.
  EXPECT_EQ(RenderSystem::Get().textures().size(), 0u);
  RenderSystem::Get().Draw();
  EXPECT_EQ(RenderSystem::Get().textures().size(), 2u);
  // The output is twice the view's size. World (2, 0) is view pixel (160 + 32, 90), and both
  // coordinates are doubled.
  ExpectColor(Pixel(2 * 160 + 2 * 32, 2 * 90), kBlue);
}

TEST_F(RenderTest, DebugLinesAreKeptOnlyWhileTheDebugViewIsOnAndLastOneFrame) {
  MakeCamera();
  RenderSystem::Get().BeginFrame();
  DebugDraw::Line({0, 0, 0}, {5, 0, 0}, Color::red());
  // The debug view is off, so the line is dropped when it is added and not merely left undrawn.
  EXPECT_TRUE(DebugDraw::lines().empty());
  int sourceRuns = 0;
  // The source captures a local by reference, so it has to be removed before the test returns.
  int source = DebugDraw::AddSource([&] {
    ++sourceRuns;
    DebugDraw::Box({{-4, 2, 0}, {1, 1, 0}}, Color::green());
  });
  RenderSystem::Get().EndFrame();
  EXPECT_EQ(sourceRuns, 0);

  RenderSystem::Get().debugView = true;
  Frames(1);  // the next frame sees the switch
  RenderSystem::Get().BeginFrame();
  DebugDraw::Ray({0, -0.5f, 0}, {5, 0, 0}, Color::red());
  // Just the ray so far. The source has not added its box yet; that happens while the frame is
  // being finished.
  EXPECT_EQ(DebugDraw::lines().size(), 1u);
  RenderSystem::Get().EndFrame();
  EXPECT_EQ(sourceRuns, 1);
  // One line for the ray and four for the sides of the box.
  EXPECT_EQ(RenderSystem::Get().stats().debugLinesDrawn, 5);
  ExpectColor(WorldPixel(2, -0.5f), kRed);
  // The box's second vector is half its size: the left side is at -4 - 1 = -5 and runs from y 1 to
  // 3.
  ExpectColor(WorldPixel(-5, 2.5f), kGreen);  // the box's left side

  // The next frame starts without them.
  DebugDraw::RemoveSource(source);
  Frames(1);
  RenderSystem::Get().BeginFrame();
  EXPECT_TRUE(DebugDraw::lines().empty());
  RenderSystem::Get().EndFrame();
  EXPECT_EQ(sourceRuns, 1);
  // The old picture is gone as well, not just the list of lines.
  ExpectColor(WorldPixel(2, -0.5f), kBlack);
}

TEST_F(RenderTest, TheDebugViewOutlinesTheCollidersInView) {
  MakeCamera();
  GameObject* ground = GameObject::Create("Ground");
  ground->transform->SetPosition({0, -2, 0});
  ground->AddComponent<BoxCollider2D>()->size = {4, 2};
  GameObject* coin = GameObject::Create("Coin");
  coin->transform->SetPosition({5, 2, 0});
  auto* trigger = coin->AddComponent<CircleCollider2D>();
  trigger->isTrigger = true;
  GameObject* far = GameObject::Create("Far");
  far->transform->SetPosition({80, 0, 0});
  far->AddComponent<BoxCollider2D>();
  RenderSystem::Get().Draw();
  EXPECT_EQ(RenderSystem::Get().stats().debugLinesDrawn, 0);  // off unless the view is on
  RenderSystem::Get().debugView = true;
  RenderSystem::Get().Draw();
  // Four sides for the ground and 16 segments for the coin's ring. The far box is outside the view
  // and would have added four more.
  EXPECT_EQ(RenderSystem::Get().stats().debugLinesDrawn, 4 + 16);
  // Somewhere within a pixel of the point, a line of this colour.
  auto lineNear = [&](float x, float y, Color32 want) {
    int px = static_cast<int>(160 + x * 16), py = static_cast<int>(90 - y * 16);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (Pixel(px + dx, py + dy) == want) return true;
    return false;
  };
  EXPECT_TRUE(lineNear(0, -1, {51, 255, 51, 255}));   // the ground's top edge, solid: green
  // 5.5 is the ring's rightmost point: the centre at 5 plus a radius of 0.5.
  EXPECT_TRUE(lineNear(5.5f, 2, {255, 235, 4, 255}));  // the coin's ring, a trigger: yellow
  ExpectColor(WorldPixel(0, -2), kBlack);  // an outline, not a fill
}

TEST_F(RenderTest, RenderersOfTemplatesAreNotDrawn) {
  MakeCamera();
  // The position puts the tile's middle at pixel (168, 82), the one sampled before and after the
  // object enters the scene.
  json j = json::parse(R"({"name": "T", "position": [0.5, 0.5, 0],
      "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Test/white"}]})");
  std::string error;
  std::optional<ObjectTree> read = ObjectReader::Read(j, "inline", &error);
  ASSERT_TRUE(read) << error;
  ObjectTree tree = std::move(*read);
  size_t before = RenderSystem::Get().registeredCount();
  RenderSystem::Get().Draw();
  // Drawing must not pick up the renderer inside the tree, which the test still owns and the
  // runtime does not know about.
  EXPECT_EQ(RenderSystem::Get().registeredCount(), before);
  ExpectColor(Pixel(168, 82), kBlack);
  // Once in the scene it is.
  GameObject* go = Runtime::Get().Adopt(std::move(tree));
  // Adopt took the tree over by move, so from here on the object belongs to the runtime and is
  // reached through go.
  RenderSystem::Get().Draw();
  EXPECT_TRUE(Drawn(go->GetComponent<SpriteRenderer>()));
  ExpectColor(Pixel(168, 82), kWhite);
}

}  // namespace
}  // namespace bb::test
