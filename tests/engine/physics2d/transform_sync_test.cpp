// Colliders follow their transforms: whatever moved them, however deep, the next query sees it,
// and a query after which nothing moved re-reads nothing.
#include "engine/core/game_object.h"
#include "engine/physics2d/physics_world.h"
#include "tests/engine/physics2d/physics_fixture.h"

namespace bb::test {
namespace {

class Idle : public Behaviour {};

// The ray starts at origin and runs half a unit straight down on all layers. A 1 by 1 box centred
// at y 0 has its top at 0.5, so a probe at 0.7 meets it after 0.2. Passing nullptr as expected
// asks that nothing is hit; tests that ignore the result use the call only to make a query happen.
bool HitAt(Vector2 origin, const Collider2D* expected) {
  return Physics2D::Raycast(origin, {0, -1}, 0.5f, ~0u).collider == expected;
}

// The count is a running total, so a test keeps an earlier value and compares against it.
uint64_t Rebuilds() { return physics::PhysicsWorld::Get().rebuildCount(); }

using TransformSyncTest = PhysicsTest;

// Every way code moves a plain tile (no body, no behaviour anywhere above it).
TEST_F(TransformSyncTest, APlainTileMovedByCodeIsHitByTheNextRay) {
  // The move is a plain function pointer, so the lambdas below capture nothing and work only on
  // the transform they are given.
  struct Case {
    const char* name;
    void (*move)(Transform*);
    Vector2 probe;  // just above where the tile is now
  };
  // Each probe sits 0.2 above the new top, except for the turned tile. Scaled by 4 the box reaches
  // y 2, hence 2.2. Turned by 45 degrees its corner reaches about x 0.71, and at x 0.6 its upper
  // edge is near y 0.11: the ray from 0.5 down to 0 meets it there, while the unturned box ends at
  // x 0.5 and would be missed.
  const Case cases[] = {
      {"SetPosition", [](Transform* t) { t->SetPosition({4, 0, 0}); }, {4, 0.7f}},
      {"SetLocalPosition", [](Transform* t) { t->SetLocalPosition({-3, 2, 0}); }, {-3, 2.7f}},
      {"Translate", [](Transform* t) { t->Translate({0, -6, 0}); }, {0, -5.3f}},
      {"SetLocalScale", [](Transform* t) { t->SetLocalScale({1, 4, 1}); }, {0, 2.2f}},
      {"Rotate", [](Transform* t) { t->Rotate({0, 0, 45}); }, {0.6f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* tile = Box("tile", {0, 0, 0}, {1, 1});
    // This query places the tile at the origin first, so the hit after the move proves a re-read
    // and not just a first placement.
    ASSERT_TRUE(HitAt({0, 0.7f}, tile));
    c.move(tile->transform);
    EXPECT_TRUE(HitAt(c.probe, tile));
    // The tile must go before the next case: the scaled one, for instance, covers y -2 to 2 and
    // would take the next case's first ray.
    Runtime::Get().DestroyImmediate(tile->gameObject);
  }
}

TEST_F(TransformSyncTest, AColliderMovedThroughItsGrandparentIsReRead) {
  GameObject* level = Object("level", {0, 0, 0});
  GameObject* room = Object("room", {0, 0, 0}, 0, level->transform);
  auto* tile = Object("tile", {1, 0, 0}, 0, room->transform)->AddComponent<BoxCollider2D>();
  ASSERT_TRUE(HitAt({1, 0.7f}, tile));
  // Only the topmost object is written to. The tile's own local position stays (1, 0), so the
  // change has to reach it through two levels.
  level->transform->SetPosition({0, 10, 0});
  EXPECT_TRUE(HitAt({1, 10.7f}, tile));
  EXPECT_FALSE(HitAt({1, 0.7f}, tile));
  // The level stands at (0, 10), and a quarter turn takes the tile's (1, 0) to (0, 1). Its centre
  // is then (0, 11) and its top 11.5.
  level->transform->SetLocalEulerAngles({0, 0, 90});  // the tile swings up above the level's origin
  EXPECT_TRUE(HitAt({0, 11.7f}, tile));
}

TEST_F(TransformSyncTest, NothingIsReReadWhenNothingMoved) {
  GameObject* level = Object("level", {0, 0, 0});
  // The parent carries a behaviour here, unlike the bare tiles of the first test.
  level->AddComponent<Idle>();
  for (int i = 0; i < 50; ++i) Object("tile", {float(i), 0, 0}, 0, level->transform)->AddComponent<BoxCollider2D>();
  auto* body = Box("body", {0, 5, 0}, {1, 1});
  Body(body->gameObject, RigidbodyType2D::Kinematic);
  HitAt({0, 0.7f}, nullptr);  // places everything
  // The baseline is taken after the first query, because placing the new colliders counts as
  // rebuilding them.
  const uint64_t placed = Rebuilds();
  Steps(10);
  for (int i = 0; i < 10; ++i) HitAt({float(i), 0.7f}, nullptr);
  body->transform->SetPosition(body->transform->position());  // the same pose is no change
  Steps(1);
  EXPECT_EQ(Rebuilds(), placed);

  // The body is not under the level, so this move may cost one rebuild and leave the 50 tiles
  // alone.
  body->transform->Translate({1, 0, 0});
  HitAt({0, 0.7f}, nullptr);
  EXPECT_EQ(Rebuilds(), placed + 1) << "only the body moved";
  level->transform->Translate({0, 1, 0});
  Steps(1);
  // The total is the 50 tiles plus the 1 already counted for the body. A tile re-read twice, or
  // the body read again, would push it past 51.
  EXPECT_EQ(Rebuilds(), placed + 51) << "the level's tiles, once each";
}

TEST_F(TransformSyncTest, ABodyMovedByCodeIsSeenByTheNextQuery) {
  auto* box = Box("body", {0, 0, 0}, {1, 1});
  Body(box->gameObject, RigidbodyType2D::Kinematic);
  ASSERT_TRUE(HitAt({0, 0.7f}, box));
  // The move goes through the transform, not the body, and no step runs before the rays: the query
  // itself has to pick it up. The second ray makes sure that nothing stays at the old place.
  box->transform->SetPosition({5, 0, 0});
  EXPECT_TRUE(HitAt({5, 0.7f}, box));
  EXPECT_FALSE(HitAt({0, 0.7f}, box));
}

TEST_F(TransformSyncTest, ScaleMirrorAndSizeOfABodyAreSeenByTheNextQuery) {
  auto* box = Box("body", {0, 0, 0}, {1, 1});
  // The offset is written straight to the field before the first query; the later changes go
  // through setters.
  box->offset = {1, 0};
  Body(box->gameObject, RigidbodyType2D::Kinematic);
  ASSERT_TRUE(HitAt({1, 0.7f}, box));
  // A scale of -1 in x turns the offset 1 into -1, so the box is looked for at x -1.
  box->transform->SetLocalScale({-1, 1, 1});  // turning round moves the offset to the left
  EXPECT_TRUE(HitAt({-1, 0.7f}, box));
  box->SetSize({1, 3});
  EXPECT_TRUE(HitAt({-1, 1.7f}, box));
  // The scale is still -1, so -2 lands at x 2. The height of 3 set above also holds, which keeps
  // the top at 1.5 and the probe at 1.7.
  box->SetOffset({-2, 0});  // mirrored: two units to the right
  EXPECT_TRUE(HitAt({2, 1.7f}, box));
}

TEST_F(TransformSyncTest, ShapeFieldsWrittenInPlaceAreSeenOnceReported) {
  auto* tile = Box("tile", {0, 0, 0}, {1, 1});
  ASSERT_TRUE(HitAt({0, 0.7f}, tile));
  tile->size = {1, 3};
  // A plain field write is followed by this call to report it. SetRadius and SetPoints below are
  // used without one.
  tile->ShapeChanged();
  EXPECT_TRUE(HitAt({0, 1.7f}, tile));
  auto* ball = Object("ball", {5, 0, 0})->AddComponent<CircleCollider2D>();
  ASSERT_TRUE(HitAt({5, 0.7f}, ball));
  ball->SetRadius(2);
  EXPECT_TRUE(HitAt({5, 2.2f}, ball));
  auto* wedge = Object("wedge", {10, 0, 0})->AddComponent<PolygonCollider2D>();
  ASSERT_TRUE(HitAt({10, 0.7f}, wedge));
  // The points are local to the wedge at x 10, so the tip is at (10, 3) and the ray from 3.2 ends
  // at 2.7, just inside it.
  wedge->SetPoints({{-1, 0}, {1, 0}, {0, 3}});
  EXPECT_TRUE(HitAt({10, 3.2f}, wedge));
}

TEST_F(TransformSyncTest, AColliderUnderABodyMovesWithIt) {
  GameObject* root = Object("root", {0, 0, 0});
  Body(root, RigidbodyType2D::Kinematic);
  // The body is on the root and the collider on the child, so turning the root must carry the
  // collider along: (2, 0) goes to (0, 2), with its top at 2.5.
  auto* child = Object("child", {2, 0, 0}, 0, root->transform)->AddComponent<BoxCollider2D>();
  ASSERT_TRUE(HitAt({2, 0.7f}, child));
  root->transform->SetLocalEulerAngles({0, 0, 90});  // the child swings up above the root
  EXPECT_TRUE(HitAt({0, 2.7f}, child));
}

TEST_F(TransformSyncTest, ChildrenOfAMovingPlatformFollowItEveryStep) {
  GameObject* platform = Object("platform", {0, 0, 0});
  platform->AddComponent<Idle>();
  std::vector<BoxCollider2D*> parts;
  for (int i = 0; i < 40; ++i)
    parts.push_back(Object("part", {float(i), 0, 0}, 0, platform->transform)->AddComponent<BoxCollider2D>());
  for (int step = 1; step <= 3; ++step) {
    // The platform has no body and is moved before each step, to y 10, 20 and 30. Probing the
    // first and the last part shows that the whole row came along.
    platform->transform->SetPosition({0, 10.f * float(step), 0});
    Steps(1);
    EXPECT_TRUE(HitAt({0, 10.f * float(step) + 0.7f}, parts[0]));
    EXPECT_TRUE(HitAt({39, 10.f * float(step) + 0.7f}, parts[39]));
  }
}

TEST_F(TransformSyncTest, ACopyMovedRightAfterItWokeIsPlacedWhereItWasPut) {
  auto* tile = Box("tile", {0, 0, 0}, {1, 1});
  // No ray is cast before this move, so creation and move reach the same first query, which must
  // use (7, 3) and not the origin.
  tile->transform->SetPosition({7, 3, 0});  // as a loader does after copying a template
  EXPECT_TRUE(HitAt({7, 3.7f}, tile));
  EXPECT_FALSE(HitAt({0, 0.7f}, tile));
}

TEST_F(TransformSyncTest, ReEnabledCollidersArePlacedWhereTheyAreNow) {
  auto* tile = Box("tile", {0, 0, 0}, {1, 1});
  ASSERT_TRUE(HitAt({0, 0.7f}, tile));
  tile->SetEnabled(false);
  // The move happens while the collider is off, so switching it on again must take the current
  // pose, not the one it had when it was switched off.
  tile->transform->SetPosition({-4, 0, 0});
  tile->SetEnabled(true);
  EXPECT_TRUE(HitAt({-4, 0.7f}, tile));
}

TEST_F(TransformSyncTest, AColliderPutUnderAMovingParentFollowsItsNewParent) {
  GameObject* a = Object("a", {0, 0, 0});
  GameObject* b = Object("b", {20, 0, 0});
  auto* tile = Object("tile", {1, 0, 0}, 0, a->transform)->AddComponent<BoxCollider2D>();
  ASSERT_TRUE(HitAt({1, 0.7f}, tile));
  // Passing false keeps the local position, so the tile jumps from x 1 to x 21 instead of staying
  // where it was in the world.
  tile->transform->SetParent(b->transform, false);  // local (1, 0) now counts from b
  EXPECT_TRUE(HitAt({21, 0.7f}, tile));
  // The two parents move in opposite directions to tell them apart: a tile still following a would
  // be at y 5, one following b is at y -5 with its top at -4.5.
  a->transform->Translate({0, 5, 0});
  b->transform->Translate({0, -5, 0});
  EXPECT_TRUE(HitAt({21, -4.3f}, tile));
}

TEST_F(TransformSyncTest, ALayerChangedByCodeCountsForTheNextQuery) {
  auto* box = Box("body", {0, 0, 0}, {1, 1}, 3);
  Body(box->gameObject, RigidbodyType2D::Kinematic);
  ASSERT_EQ(Physics2D::Raycast({0, 0.7f}, {0, -1}, 0.5f, 1u << 3).collider, box);
  // The layer is simply assigned, with no report call. Each mask below holds a single layer, so
  // the box has to leave layer 3 and turn up on layer 4.
  box->gameObject->layer = 4;
  EXPECT_EQ(Physics2D::Raycast({0, 0.7f}, {0, -1}, 0.5f, 1u << 3).collider, nullptr);
  EXPECT_EQ(Physics2D::Raycast({0, 0.7f}, {0, -1}, 0.5f, 1u << 4).collider, box);
}

TEST_F(TransformSyncTest, AMovedObjectDestroyedBeforeTheNextQueryLeavesNothingBehind) {
  auto* tile = Box("tile", {0, 0, 0}, {1, 1});
  auto* other = Box("other", {3, 0, 0}, {1, 1});
  ASSERT_TRUE(HitAt({0, 0.7f}, tile));
  // Both objects have a move that no query has read yet when the first of them is destroyed. The
  // second must still be placed at x 4, and the first must not answer at x 1.
  tile->transform->Translate({1, 0, 0});
  other->transform->Translate({1, 0, 0});
  Runtime::Get().DestroyImmediate(tile->gameObject);
  Time::timeScale = 0;  // a frame without a fixed step: the memory goes before physics reads again
  Frames(1);
  EXPECT_TRUE(HitAt({4, 0.7f}, other));
  EXPECT_TRUE(HitAt({1, 0.7f}, nullptr));
}

}  // namespace
}  // namespace bb::test
