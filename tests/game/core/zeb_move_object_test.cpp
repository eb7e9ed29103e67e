/*
 * Checks the ZebMoveObject routines that slide a transform from one point to another, or there and
 * back, over a given time. The routine runs on a Host component while the moved item is a separate
 * object, so either can vanish or be switched off alone. Frames last 0.02 s and most moves 0.05 s,
 * so a step covers 0.4 of the way and the positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics2d/box_collider2d.h"
#include "game/core/zeb_move_object.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

// Starts a routine from its Update, as game code does: the routine's first step reads that
// frame's time and its next step comes in the next frame.
class Host : public Behaviour {
 public:
  std::function<Routine()> start;
  void Update() override {
    // The exchange empties start first, so the routine is started only once.
    if (start) StartCoroutine(std::exchange(start, nullptr)());
  }
};

class ZebMoveObjectTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    host = GameObject::Create("block")->AddComponent<Host>();
    GameObject* item = GameObject::Create("item");
    mover = item->transform;
    collider = item->AddComponent<BoxCollider2D>();
    collider->SetEnabled(false);  // as a block's released item rises
  }
  float Y() const { return mover->position().y; }
  // The routine starts in the next frame's Update.
  void Run(std::function<Routine()> routine) {
    host->start = std::move(routine);
    Frames(1, 0.02);
  }

  Host* host = nullptr;
  Transform* mover = nullptr;
  BoxCollider2D* collider = nullptr;
};

TEST_F(ZebMoveObjectTest, MoveTakesAStepAtOnceLandsOnTheEndAndSwitchesTheColliderOn) {
  Run([=, this] { return ZebMoveObject::MoveObject(mover, {0, 0, 0}, {0, 1, 0}, 0.05f); });
  EXPECT_NEAR(Y(), 0.4f, 1e-5f);
  Frames(1, 0.02);
  EXPECT_NEAR(Y(), 0.8f, 1e-5f);
  Frames(1, 0.02);
  EXPECT_FLOAT_EQ(Y(), 1.0f);  // 1.2 clamped
  // On the frame it lands the collider is still off; it comes on one frame later, when the routine
  // ends.
  EXPECT_FALSE(collider->enabled());
  Frames(1, 0.02);
  EXPECT_FLOAT_EQ(Y(), 1.0f);
  EXPECT_TRUE(collider->enabled());
  EXPECT_EQ(Runtime::Get().routineCount(), 0u);
}

TEST_F(ZebMoveObjectTest, BounceGoesThereAndBackAndLeavesCollidersAlone) {
  Run([=, this] { return ZebMoveObject::BounceObject(mover, {0, 0, 0}, {0, 0.5f, 0}, 0.05f); });
  std::vector<float> ys{Y()};
  for (int i = 0; i < 6; ++i) {
    Frames(1, 0.02);
    ys.push_back(Y());
  }
  // Each leg takes three frames: 0.4 and 0.8 of 0.5 give 0.2 and 0.4, and the third step is
  // clamped to the end. The way back mirrors this as 0.3, 0.1 and 0, and the last entry shows that
  // it then stays put.
  std::vector<float> expected{0.2f, 0.4f, 0.5f, 0.3f, 0.1f, 0, 0};
  for (size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], expected[i], 1e-5f) << "frame " << i;
  EXPECT_FALSE(collider->enabled());
  EXPECT_EQ(Runtime::Get().routineCount(), 0u);
}

TEST_F(ZebMoveObjectTest, APausedGameHoldsTheMove) {
  Run([=, this] { return ZebMoveObject::MoveObject(mover, {0, 0, 0}, {0, 1, 0}, 0.05f); });
  // Set after the first step, so the move is caught at 0.4; five frames at normal speed would have
  // finished it.
  Time::timeScale = 0;
  Frames(5, 0.02);
  EXPECT_NEAR(Y(), 0.4f, 1e-5f);
  Time::timeScale = 1;
  Frames(1, 0.02);
  EXPECT_NEAR(Y(), 0.8f, 1e-5f);
}

TEST_F(ZebMoveObjectTest, AZeroTimeJumpsToTheEnd) {
  Run([=, this] { return ZebMoveObject::MoveObject(mover, {0, 0, 0}, {3, 1, 0}, 0); });
  // The end is reached within the routine's first step, with no division by the zero time showing
  // up in the position. The collider still waits for the next frame.
  EXPECT_EQ(mover->position(), Vector3(3, 1, 0));
  Frames(1, 0.02);
  EXPECT_TRUE(collider->enabled());
}

TEST_F(ZebMoveObjectTest, TheMoveEndsQuietlyWhenTheMovedObjectIsGone) {
  Run([=, this] { return ZebMoveObject::MoveObject(mover, {0, 0, 0}, {0, 1, 0}, 0.5f); });
  Destroy(mover->gameObject);
  // A 0.5 s move needs 25 such frames, so after three the routine can only have ended because its
  // target is gone.
  Frames(3, 0.02);
  EXPECT_EQ(Runtime::Get().routineCount(), 0u);
}

TEST_F(ZebMoveObjectTest, TheMoveStopsWithItsHost) {
  Run([=, this] { return ZebMoveObject::MoveObject(mover, {0, 0, 0}, {0, 1, 0}, 0.5f); });
  host->gameObject->SetActive(false);
  Frames(3, 0.02);
  // Just the first step was made, 0.02 / 0.5 = 0.04 of the way. The item itself is still active,
  // so it is the host that stops the move.
  EXPECT_NEAR(Y(), 0.04f, 1e-5f);
}

}  // namespace
}  // namespace bb::test
