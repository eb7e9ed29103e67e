/*
 * Checks how boxes on a canvas are computed from anchors, pivot, position and size, through nested
 * parents and under different reference resolutions. Each test builds objects under a fresh canvas
 * and compares the computed boxes with values worked out by hand. Sizes assume a view of 320 x
 * 180, with the origin at the bottom left. Boxes are read directly after the fields are set,
 * without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

class RectTransformTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    _canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override {
    Screen::ResetLogicalSize();
    RuntimeTest::TearDown();
  }
  RectTransform* Add(const std::string& name, Transform* parent, Vector2 aMin, Vector2 aMax, Vector2 pivot,
                     Vector2 pos, Vector2 size) {
    // A null parent means the canvas itself, so the box is then laid out in the full 320 x 180.
    GameObject* go = GameObject::Create(name, parent ? parent : _canvas->transform);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = aMin, rt->anchorMax = aMax, rt->pivot = pivot, rt->anchoredPosition = pos, rt->sizeDelta = size;
    return rt;
  }
  Canvas* _canvas = nullptr;
};

// The comparison allows only a few units of float rounding, not a visible offset.
void ExpectRect(const Rect& r, const Rect& want) {
  EXPECT_FLOAT_EQ(r.x, want.x);
  EXPECT_FLOAT_EQ(r.y, want.y);
  EXPECT_FLOAT_EQ(r.width, want.width);
  EXPECT_FLOAT_EQ(r.height, want.height);
}

// A box is as large as the span between its anchors plus size, and its pivot sits at the anchor
// point plus position. For "stretched with a margin" the width is 320 - 20 = 300, and the pivot at
// x = 160 puts the left edge at 160 - 150 = 10.
struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, position, size;
  Rect expected;  // canvas pixels, origin bottom-left
};

TEST_F(RectTransformTest, BoxesFollowAnchorsPivotPositionAndSize) {
  const AnchorCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 20}, {110, 80, 100, 20}},
      {"top-left corner, inset", {0, 1}, {0, 1}, {0, 1}, {4, -4}, {60, 16}, {4, 160, 60, 16}},
      {"top-right corner, inset", {1, 1}, {1, 1}, {1, 1}, {-4, -4}, {60, 16}, {256, 160, 60, 16}},
      {"bottom centre, raised", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {64, 16}, {128, 30, 64, 16}},
      {"stretched over all", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 320, 180}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {10, 5, 300, 170}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 24}, {0, 156, 320, 24}},
      {"pivot off centre moves the box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}, {20, 20}, {170, 100, 20, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = Add(c.name, nullptr, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    ExpectRect(rt->canvasRect(), c.expected);
    // rect() is the same box seen from the pivot.
    ExpectRect(rt->rect(), {-c.pivot.x * c.expected.width, -c.pivot.y * c.expected.height, c.expected.width,
                            c.expected.height});
    EXPECT_EQ(rt->canvas(), _canvas);
  }
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInTheirParentsBox) {
  // Anchored to the bottom-right corner: the right edge is at 320 - 10 = 310, so the left one is
  // at 210.
  RectTransform* panel = Add("Panel", nullptr, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50});
  ExpectRect(panel->canvasRect(), {210, 10, 100, 50});
  // Stretched over the panel and 8 smaller on each axis, which leaves 4 on each side: x = 210 + 4,
  // width = 100 - 8.
  RectTransform* label = Add("Label", panel->transform, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -8});
  ExpectRect(label->canvasRect(), {214, 14, 92, 42});
  // Centred on the left edge of the label, two levels down: x = 214 + 2 and y = 14 + 21 - 5 = 30.
  RectTransform* icon = Add("Icon", label->transform, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {2, 0}, {10, 10});
  ExpectRect(icon->canvasRect(), {216, 30, 10, 10});
  // An object without a box of its own stretches over its parent's, and its children see that.
  GameObject* plain = GameObject::Create("Plain", panel->transform);
  ExpectRect(RectTransform::CanvasRectOf(plain), {210, 10, 100, 50});
  // The top-left corner of the panel's box is (210, 60), so a box 5 high starts at y = 55.
  RectTransform* inPlain = Add("InPlain", plain->transform, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {5, 5});
  ExpectRect(inPlain->canvasRect(), {210, 55, 5, 5});
  // Moving the parent moves the children: boxes are computed, not stored.
  panel->anchoredPosition = {-110, 10};
  // The panel moved 100 to the left, and the icon's x goes from 216 to 116 with it.
  ExpectRect(icon->canvasRect(), {116, 30, 10, 10});
}

TEST_F(RectTransformTest, TheReferenceResolutionScalesTheCanvasToTheView) {
  struct Case {
    Vector2 reference;
    float scale;
    Rect canvas;
  };
  // The scale is the smaller of the two ratios between view and reference. For 400 x 300 these are
  // 320 / 400 = 0.8 and 180 / 300 = 0.6, so 0.6 is used: the height stays 300 and the width grows
  // to about 533.
  const Case cases[] = {
      {{320, 180}, 1, {0, 0, 320, 180}},
      {{640, 360}, 0.5f, {0, 0, 640, 360}},
      {{160, 90}, 2, {0, 0, 160, 90}},
      // Another shape: the whole reference fits and the wider axis grows to fill the view.
      {{400, 300}, 0.6f, {0, 0, 320 / 0.6f, 300}},
  };
  for (const auto& c : cases) {
    _canvas->referenceResolution = c.reference;
    EXPECT_FLOAT_EQ(_canvas->scaleFactor(), c.scale);
    ExpectRect(_canvas->rect(), c.canvas);
    Vector2 v = _canvas->CanvasToView({100, 50});
    EXPECT_FLOAT_EQ(v.x, 100 * c.scale);
    // Converting back must return the starting point, so the two mappings are checked as inverses
    // at each scale.
    Vector2 back = _canvas->ViewToCanvas(v);
    EXPECT_FLOAT_EQ(back.x, 100);
    EXPECT_FLOAT_EQ(back.y, 50);
  }
  _canvas->referenceResolution = {640, 360};
  RectTransform* corner = Add("Corner", nullptr, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 40});
  // Layout works in canvas pixels, not view pixels: the top-right corner is (640, 360), which
  // gives 640 - 40 = 600 and 360 - 40 = 320.
  ExpectRect(corner->canvasRect(), {600, 320, 40, 40});
}

}  // namespace
}  // namespace bb::test
