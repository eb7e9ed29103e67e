// A query re-reads only the moving colliders of its own layers: what that keeps and what it leaves
// for the next fixed step.
#include "engine/core/game_object.h"
#include "tests/engine/physics2d/physics_fixture.h"

namespace bb::test {
namespace {

constexpr int kGround = 8, kWalkers = 12;

class QueryLayersTest : public PhysicsTest {
 protected:
  static BoxCollider2D* Kinematic(const char* name, Vector3 at, int layer) {
    auto* box = Box(name, at, {1, 1}, layer);
    Body(box->gameObject, RigidbodyType2D::Kinematic);
    return box;
  }
  static Collider2D* Down(Vector2 origin, int layer) {
    return Physics2D::Raycast(origin, {0, -1}, 0.5f, 1u << layer).collider;
  }
};

TEST_F(QueryLayersTest, MovesOnTheQueriedLayerAreSeenWhileOtherLayersMoveToo) {
  std::vector<BoxCollider2D*> walkers;
  for (int i = 0; i < 50; ++i) walkers.push_back(Kinematic("walker", {float(i), 0, 0}, kWalkers));
  auto* platform = Kinematic("platform", {0, 5, 0}, kGround);
  ASSERT_EQ(Down({0, 5.7f}, kGround), platform);
  for (int step = 1; step <= 3; ++step) {
    for (auto* w : walkers) w->transform->SetPosition(w->transform->position() + Vector3(0, 1, 0));
    platform->transform->SetPosition({float(step) * 2, 5, 0});
    EXPECT_EQ(Down({float(step) * 2, 5.7f}, kGround), platform) << "step " << step;
    EXPECT_EQ(Down({0, float(step) + 0.7f}, kWalkers), walkers[0]) << "step " << step;
  }
}

TEST_F(QueryLayersTest, AMovingColliderPutOnAnotherLayerIsFoundThere) {
  auto* box = Kinematic("body", {0, 0, 0}, kWalkers);
  ASSERT_EQ(Down({0, 0.7f}, kWalkers), box);
  box->gameObject->layer = kGround;  // same place: found on its new layer at once
  EXPECT_EQ(Down({0, 0.7f}, kGround), box);
  EXPECT_EQ(Down({0, 0.7f}, kWalkers), nullptr);

  // Moved as well: its new layer's queries see the new place from the next fixed step.
  box->gameObject->layer = kWalkers;
  Steps(1);
  box->gameObject->layer = kGround;
  box->transform->SetPosition({3, 0, 0});
  Steps(1);
  EXPECT_EQ(Down({3, 0.7f}, kGround), box);
  box->transform->SetPosition({6, 0, 0});
  EXPECT_EQ(Down({6, 0.7f}, kGround), box);
}

}  // namespace
}  // namespace bb::test
