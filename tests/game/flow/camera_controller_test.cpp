/*
 * Checks how the level camera follows the player: it trails to the right with a smoothing step,
 * keeps its height and stops at a right edge. The follow tests build a camera and a tagged player,
 * let the start steps run, then move the player by hand, advance fixed steps and compare where the
 * camera ends up. The start steps have to come before the first Step(), because the controller
 * does not follow until they have run. The last test calls SmoothDampStep directly, without a
 * scene.
 */
#include "game/flow/camera_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "game/core/game_manager.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

class CameraControllerTest : public RuntimeTest {
 protected:
  // A scene's camera at (0, 4, -10) and a player at `playerAt`; both wake up, nothing has started.
  void Build(Vector3 playerAt, bool withPlayer = true, BoxCollider2D** collider = nullptr) {
    if (withPlayer) {
      player = GameObject::Create("Player");
      player->tag = "Player";
      player->transform->SetPosition(playerAt);
    }
    cameraObject = GameObject::Create("Main Camera");
    // The object stays inactive while it is put together, so the controller wakes up at
    // SetActive(true) with the position, the orthographic size and the optional collider in place.
    // The view box is taken at that moment and would otherwise come from unfinished values.
    cameraObject->SetActive(false);
    cameraObject->transform->SetPosition(Vector3(0, 4, -10));
    Camera* cam = cameraObject->AddComponent<Camera>();
    cam->orthographicSize = 5.625f;
    if (collider) *collider = cameraObject->AddComponent<BoxCollider2D>();
    controller = cameraObject->AddComponent<CameraController>();
    cameraObject->SetActive(true);
  }
  Vector3 CameraAt() const { return cameraObject->transform->position(); }
  // Runs fixed steps alone, 0.02 s each, with no frame around them: Step(200) is 4 s of following.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) Runtime::Get().RunFixedStep();
  }

  GameObject* player = nullptr;
  GameObject* cameraObject = nullptr;
  CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, WakeUpPublishesAndTakesTheViewBox) {
  Build({0, 0, 0});
  EXPECT_EQ(CameraController::Instance(), controller);
  EXPECT_EQ(GameManager::_camera.get(), controller);
  const Bounds& b = controller->CameraBounds();
  EXPECT_EQ(b.center, Vector3(0, 4, -10));
  EXPECT_FLOAT_EQ(b.size().x, 20);  // 2 x 16/9 x 5.625
  EXPECT_FLOAT_EQ(b.size().y, 25);
  EXPECT_FALSE(controller->FollowsPlayer());  // until its first frame
  Frames(1);
  EXPECT_TRUE(controller->FollowsPlayer());
  EXPECT_EQ(controller->target(), player->transform);
}

// When the camera has a collider, the controller writes the 20 x 25 view size into it and reports
// the collider's bounds, which are compared with a tolerance.
TEST_F(CameraControllerTest, ViewBoxIsTheCollidersWorldBox) {
  BoxCollider2D* box = nullptr;
  Build({0, 0, 0}, true, &box);
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->size.x, 20);
  EXPECT_FLOAT_EQ(box->size.y, 25);
  const Bounds& b = controller->CameraBounds();
  EXPECT_NEAR(b.center.x, 0, 1e-4);
  EXPECT_NEAR(b.center.y, 4, 1e-4);
  EXPECT_NEAR(b.size().x, 20, 0.05);
  EXPECT_NEAR(b.size().y, 25, 0.05);
}

TEST_F(CameraControllerTest, ViewBoxStaysWhereTheCameraWokeUp) {
  Build({0, 0, 0});
  Frames(1);
  player->transform->SetPosition(Vector3(30, 0, 0));
  // 4 s is more than ten times the 0.3 s smoothing time, so the camera gets within one unit of x
  // 30 while the box keeps its wake-up centre.
  Step(200);
  EXPECT_GT(CameraAt().x, 29);
  EXPECT_EQ(controller->CameraBounds().center, Vector3(0, 4, -10));
}

TEST_F(CameraControllerTest, FollowStepIsACriticallyDampedSmoothing) {
  Build({10, 0, 0});
  // Only the start steps run here, not a whole frame, so the single Step() below is the first to
  // move the camera and its result can be worked out by hand.
  Runtime::Get().FlushStarts();
  Step();
  // omega = 2/0.3, x = omega * 0.02, e = 1/(1 + x + 0.48x^2 + 0.235x^3)
  EXPECT_NEAR(CameraAt().x, 0.0797, 1e-3);
  // omega is 6.667, x is 0.1333 and e is 0.8753. From rest and 10 units short, the velocity
  // becomes 6.667 * 6.667 * 10 * 0.02 * e = 7.78, and the position 10 - (10 + 1.333) * e, about
  // 0.08.
  EXPECT_NEAR(controller->currentVelocity().x, 7.781, 1e-2);
  EXPECT_FLOAT_EQ(CameraAt().y, 4);
  EXPECT_FLOAT_EQ(CameraAt().z, -10);  // the depth offset keeps the camera at its own depth
}

TEST_F(CameraControllerTest, PlayerLeftOfCentreDoesNotMoveTheCamera) {
  Build({-3, 0, 0});
  Frames(1);
  Vector3 start = CameraAt();
  Step(50);
  EXPECT_EQ(CameraAt(), start);
  EXPECT_EQ(controller->currentVelocity(), Vector3::zero());
}

TEST_F(CameraControllerTest, WalkingPastTheCentreAgainResumesWithTheKeptVelocity) {
  Build({0, 0, 0});
  Runtime::Get().FlushStarts();
  player->transform->SetPosition(Vector3(5, 0, 0));
  Step(3);
  Vector3 kept = controller->currentVelocity();
  ASSERT_GT(kept.x, 0);
  Vector3 stopped = CameraAt();
  // The player turns back behind the camera: nothing moves and the velocity state stays.
  player->transform->SetPosition(Vector3(stopped.x - 1, 0, 0));
  Step(10);
  EXPECT_EQ(CameraAt(), stopped);
  EXPECT_EQ(controller->currentVelocity(), kept);
  // Right of the camera again: the first step starts from the kept velocity.
  player->transform->SetPosition(Vector3(stopped.x + 2, 0, 0));
  // SmoothDampStep updates the velocity passed to it, so the prediction works on a copy.
  Vector3 expectedVelocity = kept;
  Vector3 expected = SmoothDampStep(stopped, Vector3(stopped.x + 2, 0, -10), expectedVelocity, 0.3f, 0.02f);
  Step();
  EXPECT_FLOAT_EQ(CameraAt().x, expected.x);
  Vector3 fromRest;
  // The same step without the carried velocity. Had the controller cleared its velocity while it
  // waited, the camera would land here and not further right.
  Vector3 restStep = SmoothDampStep(stopped, Vector3(stopped.x + 2, 0, -10), fromRest, 0.3f, 0.02f);
  EXPECT_GT(CameraAt().x, restStep.x);
}

TEST_F(CameraControllerTest, TheViewStopsAtTheMapsRightEdge) {
  // A 40-tile map: its last cell covers x 38.5 to 39.5, and the 20-unit view may show no more.
  Build({0, 0, 0});
  Runtime::Get().FlushStarts();
  controller->rightEdge = 39.5f;
  player->transform->SetPosition(Vector3(60, 0, 0));
  Step(200);
  // The centre comes to rest at 39.5 - 10 = 29.5, although the player stands at 60.
  EXPECT_FLOAT_EQ(CameraAt().x + controller->CameraBounds().extents.x, 39.5f);
  EXPECT_EQ(controller->currentVelocity(), Vector3::zero());
  // A camera that already stands past the edge (a jump to a checkpoint) is never pulled back.
  controller->JumpCamera(Vector3(35, 4, -10));
  Step(5);
  EXPECT_FLOAT_EQ(CameraAt().x, 35);
}

TEST_F(CameraControllerTest, JumpingAndFallingNeverMoveTheCameraVertically) {
  Build({0, 0, 0});
  Frames(1);
  for (int i = 0; i < 100; ++i) {
    // The player advances 0.1 per step while swinging between -8 and 8, and after step 70 drops 20
    // lower, as into a pit.
    player->transform->SetPosition(Vector3(0.1f * float(i), 8.0f * std::sin(0.2f * float(i)) - 20.0f * (i > 70), 0));
    Step();
    ASSERT_FLOAT_EQ(CameraAt().y, 4);
  }
  EXPECT_GT(CameraAt().x, 5);
}

TEST_F(CameraControllerTest, FollowsOnlyWhileAsked) {
  Build({0, 0, 0});
  Frames(1);
  controller->FollowsPlayer(false);
  player->transform->SetPosition(Vector3(8, 0, 0));
  Step(20);
  EXPECT_FLOAT_EQ(CameraAt().x, 0);
  controller->FollowsPlayer(true);
  Step(20);
  EXPECT_GT(CameraAt().x, 1);
}

TEST_F(CameraControllerTest, JumpCameraPlacesAtOnce) {
  Build({0, 0, 0});
  Frames(1);
  controller->JumpCamera(Vector3(42, 7, -10));
  EXPECT_EQ(CameraAt(), Vector3(42, 7, -10));
  Step(5);  // the player is behind it now: it stays
  EXPECT_EQ(CameraAt(), Vector3(42, 7, -10));
}

TEST_F(CameraControllerTest, WithoutAPlayerTheCameraStays) {
  Build({0, 0, 0}, false);
  Frames(30);
  EXPECT_EQ(CameraAt(), Vector3(0, 4, -10));
  EXPECT_EQ(controller->target(), nullptr);
}

TEST_F(CameraControllerTest, TargetGoneMidLevel) {
  Build({3, 0, 0});
  Frames(5);
  Destroy(player);
  Frames(5);
  // The position is read only after five frames without the player, so the test fails on later
  // drift, not on the frame in which the target goes away.
  Vector3 at = CameraAt();
  Frames(5);
  EXPECT_EQ(CameraAt(), at);
}

TEST(SmoothDampStep, NeverOvershootsTheTarget) {
  // At 500 units per second one step would cover 10 units, a thousand times the 0.01 that is left.
  // The result lands exactly on the target and the velocity is cleared, so the next step cannot
  // swing past it.
  Vector3 velocity{500, 0, 0};
  Vector3 r = SmoothDampStep({0, 0, 0}, {0.01f, 0, 0}, velocity, 0.3f, 0.02f);
  EXPECT_EQ(r, Vector3(0.01f, 0, 0));
  EXPECT_EQ(velocity, Vector3::zero());
}

}  // namespace
}  // namespace bb::test
