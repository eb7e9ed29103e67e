// Colliders follow their transforms: which moves a query sees at once, which after a fixed step.
#include "engine/core/game_object.h"
#include "tests/engine/physics2d/physics_fixture.h"

namespace bb::test {
namespace {

class Idle : public Behaviour {};

bool HitAt(Vector2 origin, const Collider2D* expected) {
  return Physics2D::Raycast(origin, {0, -1}, 0.5f, ~0u).collider == expected;
}

using TransformSyncTest = PhysicsTest;

TEST_F(TransformSyncTest, ABodyMovedByCodeIsSeenByTheNextQuery) {
  auto* box = Box("body", {0, 0, 0}, {1, 1});
  Body(box->gameObject, RigidbodyType2D::Kinematic);
  ASSERT_TRUE(HitAt({0, 0.7f}, box));
  box->transform->SetPosition({5, 0, 0});
  EXPECT_TRUE(HitAt({5, 0.7f}, box));
  EXPECT_FALSE(HitAt({0, 0.7f}, box));
}

TEST_F(TransformSyncTest, ScaleMirrorAndSizeOfABodyAreSeenByTheNextQuery) {
  auto* box = Box("body", {0, 0, 0}, {1, 1});
  box->offset = {1, 0};
  Body(box->gameObject, RigidbodyType2D::Kinematic);
  ASSERT_TRUE(HitAt({1, 0.7f}, box));
  box->transform->SetLocalScale({-1, 1, 1});  // turning round moves the offset to the left
  EXPECT_TRUE(HitAt({-1, 0.7f}, box));
  box->size = {1, 3};
  EXPECT_TRUE(HitAt({-1, 1.7f}, box));
}

TEST_F(TransformSyncTest, AColliderUnderABodyMovesWithIt) {
  GameObject* root = Object("root", {0, 0, 0});
  Body(root, RigidbodyType2D::Kinematic);
  auto* child = Object("child", {2, 0, 0}, 0, root->transform)->AddComponent<BoxCollider2D>();
  ASSERT_TRUE(HitAt({2, 0.7f}, child));
  root->transform->SetLocalEulerAngles({0, 0, 90});  // the child swings up above the root
  EXPECT_TRUE(HitAt({0, 2.7f}, child));
}

TEST_F(TransformSyncTest, AnObjectWithBehavioursIsFollowedEveryFixedStep) {
  auto* box = Box("block", {0, 0, 0}, {1, 1});
  box->gameObject->AddComponent<Idle>();
  ASSERT_TRUE(HitAt({0, 0.7f}, box));
  box->transform->SetPosition({3, 0, 0});
  Steps(1);
  EXPECT_TRUE(HitAt({3, 0.7f}, box));
  // Having moved once, it is watched closely: the next move is seen without waiting for a step.
  box->transform->SetPosition({4, 0, 0});
  EXPECT_TRUE(HitAt({4, 0.7f}, box));
}

TEST_F(TransformSyncTest, ChildrenOfAMovingPlatformFollowIt) {
  GameObject* platform = Object("platform", {0, 0, 0});
  platform->AddComponent<Idle>();
  std::vector<BoxCollider2D*> parts;
  for (int i = 0; i < 40; ++i)  // more than a small family: only the mover itself is looked at
    parts.push_back(Object("part", {float(i), 0, 0}, 0, platform->transform)->AddComponent<BoxCollider2D>());
  Steps(1);
  platform->transform->SetPosition({0, 10, 0});
  Steps(1);
  EXPECT_TRUE(HitAt({0, 10.7f}, parts[0]));
  EXPECT_TRUE(HitAt({39, 10.7f}, parts[39]));
}

TEST_F(TransformSyncTest, ACopyMovedRightAfterItWokeIsPlacedWhereItWasPut) {
  auto* tile = Box("tile", {0, 0, 0}, {1, 1});
  tile->transform->SetPosition({7, 3, 0});  // as a loader does after copying a template
  EXPECT_TRUE(HitAt({7, 3.7f}, tile));
  EXPECT_FALSE(HitAt({0, 0.7f}, tile));
}

TEST_F(TransformSyncTest, PlainCollidersMovedLaterAreReReadOnRequest) {
  auto* a = Box("a", {0, 0, 0}, {1, 1});
  auto* b = Box("b", {0, 5, 0}, {1, 1});
  ASSERT_TRUE(HitAt({0, 0.7f}, a));
  a->transform->SetPosition({2, 0, 0});
  Physics2D::SyncTransform(a->transform);
  EXPECT_TRUE(HitAt({2, 0.7f}, a));
  b->transform->SetPosition({2, 5, 0});
  Physics2D::SyncTransforms();
  EXPECT_TRUE(HitAt({2, 5.7f}, b));
}

TEST_F(TransformSyncTest, ReEnabledCollidersArePlacedWhereTheyAreNow) {
  auto* tile = Box("tile", {0, 0, 0}, {1, 1});
  ASSERT_TRUE(HitAt({0, 0.7f}, tile));
  tile->SetEnabled(false);
  tile->transform->SetPosition({-4, 0, 0});
  tile->SetEnabled(true);
  EXPECT_TRUE(HitAt({-4, 0.7f}, tile));
}

}  // namespace
}  // namespace bb::test
