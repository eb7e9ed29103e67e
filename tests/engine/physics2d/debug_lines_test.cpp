#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "tests/engine/physics2d/physics_fixture.h"

namespace bb::test {
namespace {

// Draws one line per fixed step, as a ray-casting controller does.
class RayDrawer : public Behaviour {
 public:
  float x = 0;
  void FixedUpdate() override {
    x += 1;
    DebugLines::Add({x, 0, 0}, {x, -1, 0}, Color::red());
  }
};

class DebugLinesTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    DebugLines::enabled = true;
    // Any collider hooks the physics world (which keeps the lines) into the frame.
    Box("ground", {0, -5, 0}, {1, 1});
  }
};

TEST_F(DebugLinesTest, NothingIsKeptWhileTheViewIsOff) {
  DebugLines::enabled = false;
  DebugLines::Add({0, 0, 0}, {1, 0, 0}, Color::red());
  EXPECT_TRUE(DebugLines::lines().empty());
}

TEST_F(DebugLinesTest, RaysOfAFixedStepStayUntilTheNextStepHasRun) {
  GameObject::Create("drawer")->AddComponent<RayDrawer>();
  Frames(1, 0.02);  // one step
  ASSERT_EQ(DebugLines::lines().size(), 1u);
  EXPECT_EQ(DebugLines::lines()[0].start.x, 1);
  Frames(1, 0.01);  // no step this frame: the last step's rays are still shown
  ASSERT_EQ(DebugLines::lines().size(), 1u);
  Frames(1, 0.01);  // a step: its rays replace the old ones
  ASSERT_EQ(DebugLines::lines().size(), 1u);
  EXPECT_EQ(DebugLines::lines()[0].start.x, 2);
}

// Draws one line in the Update of the frames it is told to.
class FrameDrawer : public Behaviour {
 public:
  int frames = 0;
  void Update() override {
    if (frames-- > 0) DebugLines::Add({0, 0, 0}, {1, 1, 0}, Color::green());
  }
};

TEST_F(DebugLinesTest, LinesDrawnOutsideAStepLastOneFrame) {
  GameObject::Create("drawer")->AddComponent<FrameDrawer>()->frames = 1;
  Frames(1, 0.001);
  EXPECT_EQ(DebugLines::lines().size(), 1u);  // there for the end of that frame, when it is drawn
  Frames(1, 0.001);
  EXPECT_TRUE(DebugLines::lines().empty());
}

}  // namespace
}  // namespace bb::test
