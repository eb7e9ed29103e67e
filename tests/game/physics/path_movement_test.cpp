// Routes: the order of the points, speeds, pauses, and the player switch.
#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "game/physics/path_movement.h"
#include "tests/game/physics/controller_world.h"

namespace bb::test {
namespace {

class Route : public ControllerWorld {
 protected:
  // Points are offsets from `at`, where the mover is placed. The object is already active when the
  // component is added, so route and settings must be filled in here, before the first step runs.
  static PathMovement* Mover(Vector3 at, std::vector<Vector3> points, const std::function<void(PathMovement&)>& tune = {}) {
    GameObject* go = GameObject::Create("mover");
    go->transform->SetPosition(at);
    auto* path = go->AddComponent<PathMovement>();
    path->Path = std::move(points);
    if (tune) tune(*path);
    return path;
  }
  static Vector3 At(const PathMovement* p) { return p->transform->position(); }
};

// Points 0, 1, 2 lie at x = 0, 10 and 20; a fast mover reaches one point per step, so its place
// after each step spells out the order of the points.
struct OrderCase {
  const char* name;
  bool loop;
  PathMovement::MovementDirection direction;
  int points;
  // The point expected after each step; its length also sets how many steps the test runs.
  std::vector<int> order;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// Route is already a gtest fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class PointOrder : public Route, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PointOrder, VisitsThePointsInTheirOrder) {
  const OrderCase& c = GetParam();
  std::vector<Vector3> points;
  for (int i = 0; i < c.points; ++i) points.push_back({10.f * static_cast<float>(i), 0, 0});
  PathMovement* mover = Mover({5, 1, 0}, points, [&](PathMovement& p) {
    p.LoopPath = c.loop;
    p.InitialMovementDirection = c.direction;
    // At 0.02 s a step this allows 200 tiles, far more than the longest leg of 20, so no step ends
    // between two points.
    p.Speed = 10000;
  });
  std::vector<int> seen;
  for (size_t i = 0; i < c.order.size(); ++i) {
    Steps(1);
    // Turns a place back into a point's index: the route starts at x = 5 with points 10 apart, so
    // x = 25 gives 2. Rounding absorbs float error.
    seen.push_back(static_cast<int>(std::lround((At(mover).x - 5) / 10)));
  }
  EXPECT_EQ(seen, c.order);
}

INSTANTIATE_TEST_SUITE_P(
    Controller, PointOrder,
    ::testing::Values(
        OrderCase{"LoopAscending", true, PathMovement::MovementDirection::Ascending, 3, {0, 1, 2, 0, 1, 2, 0}},
        OrderCase{"LoopDescending", true, PathMovement::MovementDirection::Descending, 3, {0, 2, 1, 0, 2, 1, 0}},
        OrderCase{"BackAndForth", false, PathMovement::MovementDirection::Ascending, 3, {0, 1, 2, 1, 0, 1, 2}},
        // Back and forth always sets out upwards from point 0.
        OrderCase{"BackAndForthDescending", false, PathMovement::MovementDirection::Descending, 3, {0, 1, 2, 1, 0}},
        OrderCase{"TwoPoints", false, PathMovement::MovementDirection::Ascending, 2, {0, 1, 0, 1}},
        OrderCase{"OnePoint", true, PathMovement::MovementDirection::Ascending, 1, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Route, TheEnumeratorIsEndlessAndChangeDirectionTurnsBack) {
  PathMovement* mover =
      Mover({0, 0, 0}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, [](PathMovement& p) { p.Speed = 10000; });
  Steps(2);  // on point 1, heading for point 2
  // A new enumerator begins at point 0 wherever the mover is, here on point 1, and advancing it
  // does not move the mover.
  PathEnumerator e = mover->GetPathEnumerator();
  std::vector<float> xs;
  for (int i = 0; i < 9; ++i) {
    ASSERT_TRUE(e.MoveNext());
    xs.push_back(e.Current().x);
  }
  EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 3, 0, 1, 2, 3, 0}));
  // A default-built enumerator has no route behind it, so it has to report the end at once.
  EXPECT_FALSE(PathEnumerator().MoveNext());

  mover->ChangeDirection();  // the target becomes point 1 again, then point 0
  Steps(1);
  EXPECT_FLOAT_EQ(At(mover).x, 1);
  Steps(1);
  EXPECT_FLOAT_EQ(At(mover).x, 0);
  // Still descending, the loop wraps from point 0 to the last point, 3.
  Steps(1);
  EXPECT_FLOAT_EQ(At(mover).x, 3);
}

TEST_F(Route, ConstantSpeedGoesThereAndBackAtItsSpeed) {
  PathMovement* mover = Mover({2, 3, 0}, {{0, 0, 0}, {4, 0, 0}}, [](PathMovement& p) { p.LoopPath = false; });
  EXPECT_EQ(At(mover), Vector3(2, 3, 0));
  // -1 stands for "not seen yet"; both times are set once, at the first step whose speed has the
  // new sign.
  float turnedAt = -1, backAt = -1, farthest = 0;
  for (int step = 1; step <= 500; ++step) {
    Steps(1);
    const float t = static_cast<float>(step) * Time::fixedDeltaTime;
    const float vx = mover->CurrentSpeed().x;
    farthest = std::max(farthest, At(mover).x - 2);
    if (turnedAt < 0 && vx < 0) turnedAt = t;
    if (turnedAt > 0 && backAt < 0 && vx > 0) backAt = t;
    // Step 1 is left out because it only reaches point 0, where the mover already stands, so it
    // has no speed yet.
    if (turnedAt < 0 && step > 1) {
      ASSERT_NEAR(vx, 1, 1e-3f) << "step " << step;
    }
    ASSERT_FLOAT_EQ(At(mover).y, 3);
  }
  // A point counts as reached 0.1 short of it (MinDistanceToGoal).
  EXPECT_NEAR(farthest, 3.9f, 0.021f);
  // One step to reach point 0, 195 steps of 0.02 for the 3.9 tiles, then one that moves back:
  // about 3.94 s.
  EXPECT_NEAR(turnedAt, 3.95f, 0.025f);
  // The way back runs from 3.9 to 0.1 of point 0, 3.8 tiles at speed 1, which ends a little under
  // 7.8 s.
  EXPECT_NEAR(backAt, 7.8f, 0.06f);
}

TEST_F(Route, EaseOutCoversItsShareOfTheRemainingWayEachStep) {
  PathMovement* mover = Mover({0, 0, 0}, {{0, 0, 0}, {10, 0, 0}}, [](PathMovement& p) {
    p.MovementType = PathMovement::PossibleMovementType::EaseOut;
    p.Speed = 5;  // a tenth of the way per step
  });
  Steps(2);  // the first step only reaches point 0
  // A tenth of 10 is 1; the next step takes a tenth of the 9 left, 0.9, and ends at 1.9.
  EXPECT_NEAR(At(mover).x, 1, 1e-4f);
  Steps(1);
  EXPECT_NEAR(At(mover).x, 1.9f, 1e-4f);
  // Speed is the distance really covered over the step's time, 0.9 / 0.02 = 45, not the Speed
  // setting of 5.
  EXPECT_NEAR(mover->CurrentSpeed().x, 0.9f / Time::fixedDeltaTime, 1e-2f);
}

TEST_F(Route, PausesOnlyOnPointsWithADelay) {
  PathMovement* mover = Mover({0, 0, 0}, {{0, 0, 0}, {1, 0, 0}}, [](PathMovement& p) {
    p.LoopPath = false;
    // One entry for two points: a point without an entry of its own gets no pause.
    p.Delays = {1};
  });
  // It starts on point 0, so it pauses there first.
  int still = 0;
  // The speed is zero before the first step too, so the loop is entered; 200 steps, 4 s, bound it
  // if the mover never leaves.
  while (mover->CurrentSpeed().x == 0 && still < 200) {
    Steps(1);
    if (mover->CurrentSpeed().x == 0) ++still;
  }
  EXPECT_NEAR(static_cast<float>(still) * Time::fixedDeltaTime, 1, 0.041f);
  // The loop ends on the first step that moves, so exactly one step's way, 1 * 0.02, has been
  // covered.
  EXPECT_FLOAT_EQ(At(mover).x, 0.02f);

  // At point 1 it turns without a pause.
  int steps = StepUntil([&] { return mover->CurrentSpeed().x < 0; });
  EXPECT_NEAR(static_cast<float>(steps) * Time::fixedDeltaTime, 0.9f, 0.05f);
  // Back at point 0: another second of rest.
  StepUntil([&] { return mover->CurrentSpeed().x == 0; });
  // The StepUntil before this already ran the first resting step, hence the 1 added.
  int rest = 1 + StepUntil([&] { return mover->CurrentSpeed().x != 0; });
  EXPECT_NEAR(static_cast<float>(rest) * Time::fixedDeltaTime, 1, 0.041f);
}

TEST_F(Route, AnEmptyRouteStaysPut) {
  PathMovement* mover = Mover({3, 4, 0}, {});
  Steps(10);
  EXPECT_EQ(At(mover), Vector3(3, 4, 0));
  EXPECT_EQ(mover->CurrentSpeed(), Vector3::zero());
  mover->Path = {{1, 0, 0}, {2, 0, 0}};  // filled too late: it never set out
  Steps(10);
  EXPECT_EQ(At(mover), Vector3(3, 4, 0));
}

TEST_F(Route, FlipTurnsTheObjectToItsWayOfTravel) {
  PathMovement* mover = Mover({0, 0, 0}, {{0, 0, 0}, {0.5f, 0, 0}}, [](PathMovement& p) {
    p.LoopPath = false;
    p._flip = true;
    p.transform->SetLocalScale({2, 2, 1});
  });
  Steps(3);
  EXPECT_EQ(mover->transform->localScale(), Vector3(2, 2, 1));
  StepUntil([&] { return mover->CurrentSpeed().x < 0; });
  // Only the sign of x changes; the size of 2 set by the template stays, so a flip must not reset
  // the scale to 1.
  EXPECT_EQ(mover->transform->localScale(), Vector3(-2, 2, 1));
}

TEST_F(Route, AStepOfNoDurationHasNoSpeed) {
  PathMovement* mover = Mover({0, 0, 0}, {{0, 0, 0}, {4, 0, 0}});
  Steps(3);
  Time::fixedDeltaTime = 0;
  Steps(1);
  // The step length is shared static state, so it is put back before the check, which may fail,
  // and before other code can step with zero.
  Time::fixedDeltaTime = 0.02f;
  // Distance over a time of zero would give infinity or NaN; the speed has to come out as plain
  // zero.
  EXPECT_EQ(mover->CurrentSpeed(), Vector3::zero());
}

// A platform that waits for the player: its collider is a trigger, which rays still meet.
class WaitingPlatform : public Route {
 protected:
  void SetUp() override {
    Route::SetUp();
    BoxCollider2D* box = Block("platform", {-1.5f, -0.5f}, {1.5f, 0}, "MovingPlatforms", true);
    platform = box->gameObject->AddComponent<PathMovement>();
    platform->Path = {{0, 0, 0}, {5, 0, 0}};
    platform->OnlyMovesWhenPlayerIsColliding = true;
  }
  PathMovement* platform = nullptr;
};

TEST_F(WaitingPlatform, MovesOnlyWhileThePlayerStandsOnIt) {
  TamberController* enemy = Body("enemy", {0, 0});
  Steps(30);
  // The enemy must have landed for the unmoved platform to mean that its weight does not count.
  ASSERT_TRUE(enemy->State().IsGrounded());
  EXPECT_FLOAT_EQ(platform->transform->position().x, 0);

  TamberController* player = PlayerBody({1, 3});
  StepUntil([&] { return player->State().IsGrounded(); });
  Steps(20);
  const float moved = platform->transform->position().x;
  // 20 steps at speed 1 cover at most 0.4 tiles; half of that leaves room for the steps spent on
  // contact and on reaching point 0.
  EXPECT_GT(moved, 0.2f);

  player->transform->SetPosition({30, 30, 0});
  // Two steps let the contact with the player lapse before the resting place is noted. The enemy
  // is left where it is and must not keep the platform going.
  Steps(2);
  const float stoppedAt = platform->transform->position().x;
  Steps(20);
  EXPECT_FLOAT_EQ(platform->transform->position().x, stoppedAt);
}

}  // namespace
}  // namespace bb::test
