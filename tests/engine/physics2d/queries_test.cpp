/*
 * Casts rays, circles and points at colliders and checks which one answers, where, and with what
 * normal. QueryTest builds its level anew for each test, and the ray and overlap tables run every
 * row against that fresh level. Other tests change a collider and query again without a fixed step
 * in between, so they show that the answer follows the present state. Creation order matters
 * throughout: ties and overlaps are settled in favour of the collider made first.
 */
#include <cmath>

#include "engine/core/game_object.h"
#include "tests/engine/physics2d/physics_fixture.h"

namespace bb::test {
namespace {

constexpr int kSolid = 8;
constexpr int kTriggers = 17;
constexpr int kOther = 3;
// Objects carry a layer number while queries take one bit per layer, so layer 8 becomes 1u << 8 =
// 256. Passing kSolid itself as a mask would ask for layer 3, which is kOther.
constexpr uint32_t kSolidMask = 1u << kSolid;
constexpr uint32_t kBothMask = (1u << kSolid) | (1u << kTriggers);

// One small level that every ray case below is cast into.
class QueryTest : public PhysicsTest {
 protected:
  // The order of creation is part of the level: the overlap test expects ground, wall and
  // elsewhere to be listed in that order. Moving or resizing a collider shifts the numbers in the
  // case tables below.
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("ground", {0, -1, 0}, {10, 1}, kSolid);            // top at y = -0.5
    Box("wall", {3, 1, 0}, {1, 4}, kSolid);                // left face at x = 2.5
    Box("trigger", {-3, 1, 0}, {1, 1}, kTriggers, true);   // right face at x = -2.5
    Box("stretched", {0, 5, 0}, {1, 1}, kSolid)->transform->SetLocalScale({2, 3, 1});  // y 3.5..6.5
    auto* mirrored = Box("mirrored", {6, 5, 0}, {1, 1}, kSolid);
    mirrored->offset = {1, 0};
    mirrored->transform->SetLocalScale({-1, 1, 1});         // centre at x = 5, faces at 4.5 and 5.5
    Box("turned", {-6, 5, 0}, {1, 1}, kSolid)->transform->SetLocalEulerAngles({0, 0, 45});
    // The points are relative to the object at x = 10, so the slope runs from x = 10 to 12 and its
    // surface is at y = 0.5 above x = 11.
    auto* slope = Object("slope", {10, 0, 0}, kSolid)->AddComponent<PolygonCollider2D>();
    slope->points = {{0, 0}, {2, 0}, {2, 1}};               // rises 1 in 2 to the right
    Object("ball", {-10, 0, 0}, kSolid)->AddComponent<CircleCollider2D>();
    // Stands between the origin and the wall but on a layer of its own, so rays with kSolidMask
    // pass through it.
    Box("elsewhere", {0, 1, 0}, {0.5f, 0.5f}, kOther);
  }
};

// For a miss, point, normal and hitDistance are not read; the test then checks for a zero point
// and distance instead.
struct RayCase {
  const char* name;
  Vector2 origin, direction;
  float distance;
  uint32_t mask;
  const char* expected;  // null: a miss
  Vector2 point, normal;
  float hitDistance;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class RaycastCases : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCases, FirstHit) {
  const RayCase& c = GetParam();
  RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
  if (!c.expected) {
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.point, Vector2(0, 0));
    EXPECT_EQ(hit.distance, 0.f);
    return;
  }
  // An assertion rather than an expectation, because the next line goes through the pointer.
  ASSERT_NE(hit.collider, nullptr);
  EXPECT_EQ(hit.collider->gameObject->name, c.expected);
  EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f);
  EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f);
  EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
  EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
  EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f);
}

// About 0.7071: both the half diagonal of a unit box and each component of a normal at 45 degrees.
const float kDiag = std::sqrt(0.5f);
// About 0.4472. A surface rising 1 in 2 has the normal (-1, 2) / sqrt(5), that is (-0.447, 0.894).
const float kSlopeN = 1 / std::sqrt(5.f);

// Distances are in world units whatever the direction's length: the ray {0, -7} still reports 0.5.
// A ray starting inside a collider hits it at its origin, with distance 0 and a normal opposite to
// the ray. For TurnedBox, the left corner is at x = -6.707 on y = 5; at 5.2 the 45 degree face has
// receded by 0.2 to -6.507, which is 3.493 from the start at -10.
INSTANTIATE_TEST_SUITE_P(
    Queries, RaycastCases,
    ::testing::Values(
        RayCase{"DownOntoGround", {0, 0}, {0, -1}, 5, kSolidMask, "ground", {0, -0.5f}, {0, 1}, 0.5f},
        RayCase{"DirectionNeedNotBeUnit", {0, 0}, {0, -7}, 5, kSolidMask, "ground", {0, -0.5f}, {0, 1}, 0.5f},
        RayCase{"TooShort", {0, 0}, {0, -1}, 0.4f, kSolidMask, nullptr, {}, {}, 0},
        RayCase{"NothingThatWay", {-1, 0}, {0, 1}, 2, kSolidMask, nullptr, {}, {}, 0},
        RayCase{"StartInside", {1, -0.8f}, {0, -1}, 5, kSolidMask, "ground", {1, -0.8f}, {0, 1}, 0},
        RayCase{"StartInsideWithNoLength", {1, -0.8f}, {1, 0}, 0, kSolidMask, "ground", {1, -0.8f}, {-1, 0}, 0},
        RayCase{"MaskLeavesGroundOut", {0, 0}, {0, -1}, 5, 1u << kOther, nullptr, {}, {}, 0},
        RayCase{"RightToWall", {0, 1.5f}, {1, 0}, 10, kSolidMask, "wall", {2.5f, 1.5f}, {-1, 0}, 2.5f},
        RayCase{"UnboundedDistance", {0, 1.5f}, {1, 0}, Mathf::Infinity, kSolidMask, "wall", {2.5f, 1.5f}, {-1, 0}, 2.5f},
        RayCase{"TriggersAreHit", {0, 1}, {-1, 0}, 10, kBothMask, "trigger", {-2.5f, 1}, {1, 0}, 2.5f},
        RayCase{"TriggerLayerNotAsked", {0, 1}, {-1, 0}, 10, kSolidMask, nullptr, {}, {}, 0},
        RayCase{"NearestOfTwo", {-5, 1.2f}, {1, 0}, 10, kBothMask, "trigger", {-3.5f, 1.2f}, {-1, 0}, 1.5f},
        RayCase{"InsideBeatsFarther", {0, 1}, {1, 0}, 10, kSolidMask | (1u << kOther), "elsewhere", {0, 1}, {-1, 0}, 0},
        RayCase{"ScaledBox", {0, 10}, {0, -1}, 10, kSolidMask, "stretched", {0, 6.5f}, {0, 1}, 3.5f},
        RayCase{"ScaledBoxSide", {-3, 6}, {1, 0}, 10, kSolidMask, "stretched", {-1, 6}, {-1, 0}, 2},
        RayCase{"MirroredOffsetBox", {8, 5}, {-1, 0}, 10, kSolidMask, "mirrored", {5.5f, 5}, {1, 0}, 2.5f},
        RayCase{"MirroredOffsetBoxFarSide", {3, 5}, {1, 0}, 10, kSolidMask, "mirrored", {4.5f, 5}, {-1, 0}, 1.5f},
        RayCase{"TurnedBox", {-10, 5.2f}, {1, 0}, 10, kSolidMask, "turned", {-6 - (kDiag - 0.2f), 5.2f},
                {-kDiag, kDiag}, 4 - (kDiag - 0.2f)},
        RayCase{"SlopeNormal", {11, 5}, {0, -1}, 10, kSolidMask, "slope", {11, 0.5f}, {-kSlopeN, 2 * kSlopeN}, 4.5f},
        RayCase{"SlopeSteepSide", {14, 0.5f}, {-1, 0}, 10, kSolidMask, "slope", {12, 0.5f}, {1, 0}, 2},
        RayCase{"Circle", {-12, 0}, {1, 0}, 10, kSolidMask, "ball", {-10.5f, 0}, {-1, 0}, 1.5f}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST_F(QueryTest, ConcaveOutlineLetsARayIntoItsNotch) {
  // A U shape: the ray goes down the gap and meets the floor, not the hull over the gap.
  auto* u = Object("u", {20, 0, 0}, kSolid)->AddComponent<PolygonCollider2D>();
  // In world space the gap runs from x = 21 to 22 above the floor at y = 1. A convex hull would
  // stop the ray at y = 3 and would also contain the point (21.5, 2).
  u->points = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  RaycastHit2D hit = Physics2D::Raycast({21.5f, 5}, {0, -1}, 10, kSolidMask);
  ASSERT_EQ(hit.collider, u);
  EXPECT_NEAR(hit.point.y, 1, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
  EXPECT_TRUE(u->OverlapPoint({20.5f, 2}));
  EXPECT_FALSE(u->OverlapPoint({21.5f, 2}));
}

TEST_F(QueryTest, DisabledAndInactiveCollidersAreNotHit) {
  auto* wall = GameObject::Find("wall")->GetComponent<BoxCollider2D>();
  wall->SetEnabled(false);
  // Nothing else solid lies on this ray within 10 units, so a miss means that the wall itself is
  // out of the query.
  EXPECT_FALSE(Physics2D::Raycast({0, 1.5f}, {1, 0}, 10, kSolidMask));
  wall->SetEnabled(true);
  EXPECT_EQ(Physics2D::Raycast({0, 1.5f}, {1, 0}, 10, kSolidMask).collider, wall);
  wall->gameObject->SetActive(false);
  EXPECT_FALSE(Physics2D::Raycast({0, 1.5f}, {1, 0}, 10, kSolidMask));
}

TEST_F(QueryTest, LayerIsReadAtQueryTime) {
  // The layer is a plain field, written without any call that could announce the change; the wall
  // must still drop out of the very next query.
  GameObject::Find("wall")->layer = kOther;
  EXPECT_FALSE(Physics2D::Raycast({0, 1.5f}, {1, 0}, 10, kSolidMask));
}

// The centre and radius describe the query circle, and a radius of 0 tests a single point. A null
// expected name means that nothing may be found.
struct OverlapCase {
  const char* name;
  Vector2 centre;
  float radius;
  uint32_t mask;
  const char* expected;
};
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class OverlapCases : public QueryTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapCases, FindsATouchingCollider) {
  const OverlapCase& c = GetParam();
  Collider2D* found = Physics2D::OverlapCircle(c.centre, c.radius, c.mask);
  if (!c.expected) {
    EXPECT_EQ(found, nullptr);
  } else {
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject->name, c.expected);
  }
}

// Touching counts as overlapping: a circle of radius 0.5 at the origin just reaches the ground's
// top at -0.5. The corner cases measure to the corner (5, -0.5) from (5.3, -0.2), a distance of
// 0.424, so 0.43 reaches it and 0.42 does not, although the circle's bounding square would overlap
// in both.
INSTANTIATE_TEST_SUITE_P(
    Queries, OverlapCases,
    ::testing::Values(OverlapCase{"Inside", {0, -1}, 0.1f, kSolidMask, "ground"},
                      OverlapCase{"PointInside", {0, -1}, 0, kSolidMask, "ground"},
                      OverlapCase{"Touching", {0, 0}, 0.5f, kSolidMask, "ground"},
                      OverlapCase{"JustApart", {0, 0}, 0.49f, kSolidMask, nullptr},
                      OverlapCase{"NearACorner", {5.3f, -0.2f}, 0.43f, kSolidMask, "ground"},
                      OverlapCase{"PastACorner", {5.3f, -0.2f}, 0.42f, kSolidMask, nullptr},
                      OverlapCase{"TriggerCounts", {-3, 1}, 0.1f, 1u << kTriggers, "trigger"},
                      OverlapCase{"MaskLeavesItOut", {0, -1}, 0.1f, 1u << kOther, nullptr},
                      OverlapCase{"CircleAgainstCircle", {-9, 0}, 0.5f, kSolidMask, "ball"},
                      OverlapCase{"InTheSlope", {11, 0.45f}, 0.01f, kSolidMask, "slope"},
                      OverlapCase{"AboveTheSlope", {11, 1}, 0.2f, kSolidMask, nullptr}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

TEST_F(QueryTest, OverlapPicksTheEarliestCreatedAndListsAllOnce) {
  // A circle reaching the ground, the wall and the small box.
  Collider2D* first = Physics2D::OverlapCircle({2, 0.5f}, 2.1f, ~0u);
  ASSERT_NE(first, nullptr);
  // The wall is nearer, 0.5 from the centre against 1 for the ground, so this shows that creation
  // order decides and not distance.
  EXPECT_EQ(first->gameObject->name, "ground");
  std::vector<Collider2D*> all = Physics2D::OverlapCircleAll({2, 0.5f}, 2.1f, ~0u);
  std::vector<std::string> names;
  for (auto* c : all) names.push_back(c->gameObject->name);
  EXPECT_EQ(names, (std::vector<std::string>{"ground", "wall", "elsewhere"}));
}

// Two colliders whose near faces the ray meets at the same point: the earliest created is the hit,
// wherever each is kept (standing, moving, or too large for the movers' grid) and whichever is
// looked at first.
enum class Kept { Standing, Moving, LargeMoving };
struct TieCase {
  const char* name;
  Kept first, second;
};
void PrintTo(const TieCase& c, std::ostream* os) { *os << c.name; }

// Uses an otherwise empty world instead of the QueryTest level, so the two boxes made by the test
// are the candidates for the hit.
class RaycastTie : public PhysicsTest, public ::testing::WithParamInterface<TieCase> {
 protected:
  // A box whose left face is at x = 2.5 across y = 0.
  static void Make(const std::string& name, Kept kept) {
    // The centre is set from the width so that the near face stays at 2.5: a width of 1000 puts
    // the centre at 502.5. Without that, the boxes would not tie.
    const float width = kept == Kept::LargeMoving ? 1000.f : 1.f;
    BoxCollider2D* box = Box(name, {2.5f + width / 2, 0, 0}, {width, 1});
    if (kept != Kept::Standing) Body(box->gameObject, RigidbodyType2D::Kinematic);
  }
};

TEST_P(RaycastTie, GoesToTheEarliestCreated) {
  Make("first", GetParam().first);
  Make("second", GetParam().second);
  // The heights stay within the boxes' half height of 0.5, and the last origin is 102.5 away from
  // the faces, so the rule is tried from near and from far.
  for (Vector2 origin : {Vector2(0, 0), Vector2(0, 0.25f), Vector2(-100, -0.25f)}) {
    RaycastHit2D hit = Physics2D::Raycast(origin, {1, 0});
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject->name, "first") << "from " << origin.x << ", " << origin.y;
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-5f);
  }
}

// All nine ordered pairs of the three kinds, so each kind is tried both as the earlier and as the
// later box.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTie,
    ::testing::Values(TieCase{"StandingThenStanding", Kept::Standing, Kept::Standing},
                      TieCase{"MovingThenMoving", Kept::Moving, Kept::Moving},
                      TieCase{"StandingThenMoving", Kept::Standing, Kept::Moving},
                      TieCase{"MovingThenStanding", Kept::Moving, Kept::Standing},
                      TieCase{"LargeThenStanding", Kept::LargeMoving, Kept::Standing},
                      TieCase{"StandingThenLarge", Kept::Standing, Kept::LargeMoving},
                      TieCase{"LargeThenMoving", Kept::LargeMoving, Kept::Moving},
                      TieCase{"MovingThenLarge", Kept::Moving, Kept::LargeMoving},
                      TieCase{"LargeThenLarge", Kept::LargeMoving, Kept::LargeMoving}),
    [](const ::testing::TestParamInfo<TieCase>& info) { return std::string(info.param.name); });

TEST_F(QueryTest, BoundsFollowTheTransformAsItIsNow) {
  auto* box = GameObject::Find("mirrored")->GetComponent<BoxCollider2D>();
  Bounds b = box->bounds();
  EXPECT_NEAR(b.center.x, 5, 1e-5f);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
  box->size = {2, 4};
  // Scale applies before rotation: the offset (1, 0) is mirrored to (-1, 0), then turned to (0,
  // -1), which moves the centre from (6, 5) to (6, 4). The half sizes 1 and 2 swap.
  box->transform->SetLocalEulerAngles({0, 0, 90});
  b = box->bounds();
  // Turned a quarter: the offset now points down and the box lies on its side.
  EXPECT_NEAR(b.center.x, 6, 1e-5f);
  EXPECT_NEAR(b.center.y, 4, 1e-5f);
  EXPECT_NEAR(b.extents.x, 2, 1e-5f);
  EXPECT_NEAR(b.extents.y, 1, 1e-5f);
}

}  // namespace
}  // namespace bb::test

namespace bb::test {
namespace {

// Bounds are kept between calls; each of these changes is seen by the next call.
TEST_F(QueryTest, ACollidersBoundsFollowItsShapeAndItsTransform) {
  BoxCollider2D* box = Box("box", {1, 1, 0}, {2, 2});
  GameObject* parent = Object("parent", {10, 0, 0});
  // The label names the change that was made last, so a failure tells which one the bounds did not
  // follow. Only x and y are compared.
  auto expectBounds = [&](Vector3 centre, Vector3 extents, const char* after) {
    const Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, centre.x, 1e-5f) << after;
    EXPECT_NEAR(b.center.y, centre.y, 1e-5f) << after;
    EXPECT_NEAR(b.extents.x, extents.x, 1e-5f) << after;
    EXPECT_NEAR(b.extents.y, extents.y, 1e-5f) << after;
  };
  expectBounds({1, 1, 0}, {1, 1, 0}, "made");
  box->size = {4, 2};  // in place, without a word to the world
  expectBounds({1, 1, 0}, {2, 1, 0}, "a new size");
  box->offset = {1, 0};
  expectBounds({2, 1, 0}, {2, 1, 0}, "a new offset");
  // The turn is about the object's position (1, 1), not the box's centre, so the offset now points
  // up and the centre goes to (1, 2).
  box->transform->SetLocalEulerAngles({0, 0, 90});
  expectBounds({1, 2, 0}, {1, 2, 0}, "a turn");
  // With true the box keeps its world place, so the parent's move from x = 10 to 12 shifts the
  // centre from 1 to 3. The box's own local transform is not touched by that move; the change has
  // to reach its bounds through the parent.
  box->transform->SetParent(parent->transform, true);
  parent->transform->SetPosition({12, 0, 0});
  expectBounds({3, 2, 0}, {1, 2, 0}, "its parent moved");
}

}  // namespace
}  // namespace bb::test
