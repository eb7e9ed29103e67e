/*
 * Checks how a camera converts between world, view pixel and viewport coordinates, which camera
 * counts as the main one, and how the view is placed inside a window. Sizes held by Screen are
 * static and outlast a test, so CameraTest puts them back in TearDown. The LetterboxTest cases
 * have no fixture, and the one that changes the window size restores it itself.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

class CameraTest : public RuntimeTest {
 protected:
  void TearDown() override {
    Screen::ResetLogicalSize();
    Screen::SetWindowSize(1280, 720);
    RuntimeTest::TearDown();
  }
  // The tag and position are set before the Camera is added, so the component starts out on a
  // finished object.
  static Camera* Make(const std::string& name, Vector3 pos, const std::string& tag = "Untagged") {
    GameObject* go = GameObject::Create(name);
    go->tag = tag;
    go->transform->SetPosition(pos);
    return go->AddComponent<Camera>();
  }
};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(CameraTest, FixedViewIs320By180PixelsAt16PixelsPerUnit) {
  Camera* cam = Make("Cam", {0, 0, -10});
  EXPECT_EQ(cam->pixelWidth(), 320);
  EXPECT_EQ(cam->pixelHeight(), 180);
  EXPECT_FLOAT_EQ(cam->aspect(), 16.f / 9.f);
  // This is half the view's height in units: 180 / 16 = 11.25, and half of that is 5.625. The
  // width follows from the aspect: 11.25 * 16 / 9 = 20.
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5.625f);
  EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 16);
  Bounds v = cam->viewBounds();
  EXPECT_FLOAT_EQ(v.size().x, 20);
  EXPECT_FLOAT_EQ(v.size().y, 11.25f);
}

TEST_F(CameraTest, ScreenPointsAreViewPixelsWithYUpAndDepthInFront) {
  Camera* cam = Make("Cam", {10, 2, -10});
  // The camera's centre is the view's centre; one unit is 16 pixels; y grows upwards.
  ExpectNear(cam->WorldToScreenPoint({10, 2, 0}), {160, 90, 10});
  // Ten units left is 160 pixels and 5.625 down is 90, which leads from the centre (160, 90) to
  // the corner (0, 0). Depth is measured from the camera: 0 - (-10) = 10.
  ExpectNear(cam->WorldToScreenPoint({0, -3.625f, 0}), {0, 0, 10});
  ExpectNear(cam->WorldToScreenPoint({20, 7.625f, 5}), {320, 180, 15});
  // Five units right of the centre in a view 20 wide: 0.5 + 5 / 20 = 0.75.
  ExpectNear(cam->WorldToViewportPoint({15, 2, 0}), {0.75f, 0.5f, 10});
  // The z passed in is a depth, so 10 in front of a camera at z -10 gives world z 0.
  ExpectNear(cam->ScreenToWorldPoint({0, 180, 10}), {0, 7.625f, 0});
  ExpectNear(cam->ViewportToWorldPoint({1, 0, 10}), {20, -3.625f, 0});
  // The second point lies outside the view, so the round trip holds only if nothing is clamped to
  // the screen.
  for (Vector3 p : {Vector3{3.25f, -1.5f, 0}, Vector3{-40, 12, 2}}) {
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
    ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p);
  }
}

TEST_F(CameraTest, ASmallerOrthographicSizeZoomsIn) {
  Camera* cam = Make("Cam", {0, 0, -10});
  // Half the default size: 180 / (2 * 2.8125) = 32 pixels per unit, so (1, 1) lands at 160 + 32
  // and 90 + 32.
  cam->orthographicSize = 2.8125f;
  EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 32);
  EXPECT_FLOAT_EQ(cam->viewBounds().size().x, 10);
  ExpectNear(cam->WorldToScreenPoint({1, 1, 0}), {192, 122, 10});
}

TEST_F(CameraTest, AnotherViewShapeChangesAspectAndWidth) {
  // Only tests do this; the game's view is always 320 x 180.
  Screen::SetLogicalSize(360, 180);
  Camera* cam = Make("Cam", {0, 0, -10});
  // Ten units high; the aspect 360 / 180 = 2 makes the view 20 wide.
  cam->orthographicSize = 5;
  EXPECT_FLOAT_EQ(cam->aspect(), 2);
  EXPECT_FLOAT_EQ(cam->viewBounds().size().x, 20);
  EXPECT_FLOAT_EQ(cam->viewBounds().size().y, 10);
}

TEST_F(CameraTest, MainPrefersTheEnabledMainCameraTagThenTheFirstEnabled) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = Make("First", {});
  Camera* second = Make("Second", {});
  EXPECT_EQ(Camera::main(), first);
  Camera* tagged = Make("Tagged", {}, "MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  // An inactive object rules its camera out just as a disabled component does.
  first->gameObject->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  // Re-enabled cameras keep their creation order.
  first->gameObject->SetActive(true);
  EXPECT_EQ(Camera::main(), first);
  tagged->SetEnabled(true);
  EXPECT_EQ(Camera::main(), tagged);
  Runtime::Get().DestroyImmediate(tagged->gameObject);
  EXPECT_EQ(Camera::main(), first);
  // The destroyed camera has left the list; first and second remain.
  ASSERT_EQ(Camera::allCameras().size(), 2u);
}

struct LetterboxCase {
  int windowW, windowH;
  Letterbox expected;
};

// From 1x upwards the scale is the smaller whole ratio: 1366 / 320 and 768 / 180 are both about
// 4.27, so 4, with bars of (1366 - 1280) / 2 = 43 and (768 - 720) / 2 = 24. Below 1x it is the
// smaller exact ratio: 200 / 320 = 0.625 gives a height of 112.5, rounded to 113, and an offset of
// 43.5, cut to 43.
TEST(LetterboxTest, LargestWholeScaleCentredElseAFractionalFit) {
  const LetterboxCase cases[] = {
      {1280, 720, {0, 0, 1280, 720, 4}},    // exactly 4x
      {1920, 1080, {0, 0, 1920, 1080, 6}},  // exactly 6x
      {1366, 768, {43, 24, 1280, 720, 4}},  // 4x with bars all round
      {1280, 1024, {0, 152, 1280, 720, 4}}, // tall window: bars above and below
      {2560, 720, {640, 0, 1280, 720, 4}},  // wide window: bars left and right
      {639, 359, {159, 89, 320, 180, 1}},    // just short of 2x
      {160, 90, {0, 0, 160, 90, 0.5f}},     // below 1x: a fractional fit
      {200, 200, {0, 43, 200, 113, 0.625f}},
  };
  for (const auto& c : cases) {
    Letterbox b = ComputeLetterbox(c.windowW, c.windowH, 320, 180);
    SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
    EXPECT_EQ(b.x, c.expected.x);
    EXPECT_EQ(b.y, c.expected.y);
    EXPECT_EQ(b.width, c.expected.width);
    EXPECT_EQ(b.height, c.expected.height);
    EXPECT_FLOAT_EQ(b.scale, c.expected.scale);
  }
}

TEST(LetterboxTest, WindowPixelsMapThroughTheBarsToViewPixelsWithYUp) {
  Screen::SetWindowSize(1366, 768);  // 4x, view at (43, 24)
  // Window y grows downwards and view y upwards, so the view's top-left corner has y 180.
  Vector2 v = Screen::WindowToView({43, 24});
  EXPECT_FLOAT_EQ(v.x, 0);
  EXPECT_FLOAT_EQ(v.y, 180);
  // 642 / 4 = 160.5 across and 362 / 4 = 90.5 down, which is 180 - 90.5 = 89.5 counted upwards.
  v = Screen::WindowToView({43 + 640 + 2, 24 + 360 + 2});
  EXPECT_FLOAT_EQ(v.x, 160.5f);
  EXPECT_FLOAT_EQ(v.y, 89.5f);
  // On a bar: outside the view.
  EXPECT_LT(Screen::WindowToView({10, 300}).x, 0);
  Vector2 back = Screen::ViewToWindow({160.5f, 89.5f});
  EXPECT_FLOAT_EQ(back.x, 685);
  EXPECT_FLOAT_EQ(back.y, 386);
  // No fixture resets the window size here.
  Screen::SetWindowSize(1280, 720);
}

}  // namespace
}  // namespace bb::test
