// The interface drawn over the world: boxes, tints, text pixels, hierarchy order and panels.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/render/offscreen_fixture.h"

namespace bb::test {
namespace {

class CanvasDrawTest : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    MakeCamera({0, 0, -10}, Color::black());
    _canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }
  // An object with a box in canvas pixels (origin bottom-left).
  GameObject* Box(const std::string& name, Rect box, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent : _canvas->transform);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {box.x, box.y};
    rt->sizeDelta = {box.width, box.height};
    return go;
  }
  // View pixel (x, y up) read back.
  Color32 At(int x, int y) { return Pixel(x, 179 - y); }
  Canvas* _canvas = nullptr;
};

TEST_F(CanvasDrawTest, ImagesFillTheirBoxesOverTheWorld) {
  MakeSprite("Tile", "Sprites/Test/white", {0.5f, 0.5f, 0}, 100);  // view pixels 160..175 x 90..105 (y up)
  Image* img = Box("Panel", {150, 85, 20, 10})->AddComponent<Image>();
  img->color = {0, 0, 1, 1};
  RenderSystem::Get().Draw();
  EXPECT_EQ(At(150, 85), kBlue);
  EXPECT_EQ(At(169, 94), kBlue);
  EXPECT_EQ(At(150, 95), kBlack);
  EXPECT_EQ(At(170, 94), kWhite);  // the world tile, outside the panel
  EXPECT_EQ(At(165, 92), kBlue);   // the interface covers it whatever its sorting order
  img->color = {0, 0, 1, 0.5f};
  RenderSystem::Get().Draw();
  Color32 overTile = At(165, 92), overNothing = At(155, 87);
  EXPECT_NEAR(overTile.r, 128, 2);
  EXPECT_NEAR(overTile.b, 255, 2);
  EXPECT_NEAR(overNothing.r, 0, 2);
  EXPECT_NEAR(overNothing.b, 128, 2);
  EXPECT_EQ(RenderSystem::Get().stats().uiElementsDrawn, 1);
}

TEST_F(CanvasDrawTest, SpritesStretchAndChildrenDrawOverTheirParents) {
  Image* back = Box("Back", {0, 0, 32, 32})->AddComponent<Image>();
  back->sprite = Resources::Load<Sprite>("Sprites/Test/quad");
  Image* child = Box("Dot", {0, 0, 4, 4}, back->transform)->AddComponent<Image>();
  child->color = Color::red();
  Image* sibling = Box("Cover", {28, 28, 4, 4})->AddComponent<Image>();
  sibling->color = Color::black();
  RenderSystem::Get().Draw();
  EXPECT_EQ(At(2, 30), kRed);    // quad top-left, stretched to 16 x 16
  EXPECT_EQ(At(20, 30), kGreen);
  EXPECT_EQ(At(2, 2), kRed);     // the child's red dot, over the blue quarter
  EXPECT_EQ(At(8, 10), kBlue);
  EXPECT_EQ(At(20, 10), kWhite);
  EXPECT_EQ(At(29, 29), kBlack);  // the later sibling over the first
  // A panel is shown and hidden with its object.
  back->gameObject->SetActive(false);
  RenderSystem::Get().Draw();
  EXPECT_EQ(At(2, 30), kBlack);
  EXPECT_EQ(At(2, 2), kBlack);
}

TEST_F(CanvasDrawTest, ATurnedImageTurnsAboutItsPivot) {
  GameObject* go = Box("Spinner", {100, 100, 16, 16});
  go->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  go->GetComponent<RectTransform>()->anchoredPosition = {108, 108};
  go->AddComponent<Image>()->sprite = Resources::Load<Sprite>("Sprites/Test/quad");
  go->transform->SetLocalEulerAngles({0, 0, 90});
  RenderSystem::Get().Draw();
  // A quarter turn anticlockwise: green (top-right) comes to the top-left.
  EXPECT_EQ(At(103, 112), kGreen);
  EXPECT_EQ(At(103, 103), kRed);
}

TEST_F(CanvasDrawTest, TextDrawsTheFontsPixelsInItsColour) {
  GameObject* go = Box("Label", {10, 10, 100, 20});
  Text* t = go->AddComponent<Text>();
  t->text = "1";
  t->alignment = TextAnchor::LowerLeft;
  t->color = Color::green();
  RenderSystem::Get().Draw();
  // The built-in "1": .#. / ##. / .#. / .#. / ### in a 4 x 6 cell from (10, 10); rows from the top.
  EXPECT_EQ(At(11, 15), kGreen);
  EXPECT_EQ(At(10, 15), kBlack);
  EXPECT_EQ(At(10, 14), kGreen);
  EXPECT_EQ(At(12, 11), kGreen);
  EXPECT_EQ(At(11, 10), kBlack);  // the cell's empty last row
  t->fontSize = 2;
  RenderSystem::Get().Draw();
  EXPECT_EQ(At(12, 21), kGreen);
  EXPECT_EQ(At(13, 20), kGreen);
  EXPECT_EQ(At(11, 21), kBlack);
}

TEST_F(CanvasDrawTest, ASlicedImageKeepsItsCornersAtTheirOwnSize) {
  // The quad's 8 x 8 quarters as the corners of a 64 x 64 frame; with borders of 8 nothing of the
  // picture is left for the edges and the middle, so they stay empty.
  Image* img = Box("Frame", {0, 0, 64, 64})->AddComponent<Image>();
  img->sprite = Resources::Load<Sprite>("Sprites/Test/quad");
  img->sliceBorder = 8;
  RenderSystem::Get().Draw();
  EXPECT_EQ(At(0, 63), kRed);
  EXPECT_EQ(At(7, 56), kRed);
  EXPECT_EQ(At(56, 56), kGreen);
  EXPECT_EQ(At(7, 7), kBlue);
  EXPECT_EQ(At(63, 0), kWhite);
  EXPECT_EQ(At(8, 8), kBlack);
  EXPECT_EQ(At(32, 60), kBlack);
  img->sliceBorder = 4;
  RenderSystem::Get().Draw();
  EXPECT_EQ(At(3, 60), kRed) << "corner";
  EXPECT_EQ(At(20, 62), kRed) << "top edge, stretched from the red half";
  EXPECT_EQ(At(44, 62), kGreen) << "top edge, the green half";
  EXPECT_EQ(At(20, 20), kBlue) << "middle";
}

TEST_F(CanvasDrawTest, OutlinedTextHasARimOfOneFontPixel) {
  Text* t = Box("Label", {10, 10, 100, 20})->AddComponent<Text>();
  t->text = "1";
  t->alignment = TextAnchor::LowerLeft;
  t->color = Color::green();
  t->outline = true;
  t->outlineColor = Color::red();
  RenderSystem::Get().Draw();
  EXPECT_EQ(At(11, 15), kGreen) << "the glyph stays on top";
  EXPECT_EQ(At(10, 15), kRed) << "left of the glyph's top";
  EXPECT_EQ(At(11, 16), kRed) << "above it";
  EXPECT_EQ(At(14, 15), kBlack) << "two pixels away: no rim";
}

TEST_F(CanvasDrawTest, HigherCanvasesDrawLater) {
  Image* low = Box("Low", {0, 0, 10, 10})->AddComponent<Image>();
  low->color = Color::red();
  Canvas* top = GameObject::Create("Top")->AddComponent<Canvas>();
  Image* high = Box("High", {0, 0, 10, 10}, top->transform)->AddComponent<Image>();
  high->color = Color::green();
  RenderSystem::Get().Draw();
  EXPECT_EQ(At(5, 5), kGreen);
  _canvas->sortingOrder = 1;
  RenderSystem::Get().Draw();
  EXPECT_EQ(At(5, 5), kRed);
}

}  // namespace
}  // namespace bb::test
