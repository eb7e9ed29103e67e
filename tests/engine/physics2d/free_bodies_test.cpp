// Dynamic bodies are simulated by Box2D against the solid colliders around them.
#include "engine/core/game_object.h"
#include "tests/engine/physics2d/physics_fixture.h"

namespace bb::test {
namespace {

// The crate starts in the air, its bottom at y = 1.5, so tests that need it at rest first run 150
// steps. Ground is on layer 8 and crate on layer 15.
class FreeBodyTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    ground = Box("ground", {0, -0.5f, 0}, {40, 1}, 8);  // top at y = 0
    crate = Box("crate", {0, 2, 0}, {1, 1}, 15);
    body = Body(crate->gameObject, RigidbodyType2D::Dynamic);
  }
  float Bottom() const { return crate->bounds().min().y; }

  BoxCollider2D* ground = nullptr;
  BoxCollider2D* crate = nullptr;
  Rigidbody2D* body = nullptr;
};

TEST_F(FreeBodyTest, FallsUnderGravityAndComesToRestOnTheGround) {
  Steps(1);
  EXPECT_LT(crate->transform->position().y, 2.f);
  EXPECT_LT(body->velocity().y, 0.f);
  Steps(150);
  EXPECT_NEAR(Bottom(), 0, 0.02f);
  EXPECT_NEAR(body->velocity().y, 0, 0.05f);
  // The query world follows the simulated body.
  EXPECT_EQ(Physics2D::Raycast({0, 3}, {0, -1}, 5, 1u << 15).collider, crate);
}

TEST_F(FreeBodyTest, AVelocityPushesItAlongAndFrictionStopsIt) {
  Steps(150);
  body->SetVelocity({2, 0});
  // Five steps of 0.02 s at 2 units a second cover 0.2 at most; the bound of 0.1 leaves room for
  // what friction takes off.
  Steps(5);
  float x = crate->transform->position().x;
  EXPECT_GT(x, 0.1f);
  Steps(100);
  EXPECT_NEAR(body->velocity().x, 0, 0.01f);
  EXPECT_NEAR(Bottom(), 0, 0.02f);
}

TEST_F(FreeBodyTest, IgnoredLayersLetItFallThrough) {
  Physics2D::IgnoreLayerCollision(8, 15, true);
  Steps(100);
  // Resting on the ground, the centre would be at 0.5. The ground's underside is at -1, so below
  // -2 the crate has gone right through.
  EXPECT_LT(crate->transform->position().y, -2.f);
}

TEST_F(FreeBodyTest, TriggersDoNotHoldItUp) {
  ground->isTrigger = true;
  Steps(100);
  EXPECT_LT(crate->transform->position().y, -2.f);
}

TEST_F(FreeBodyTest, GravityScaleAndGlobalGravityApply) {
  body->gravityScale = 0;
  Steps(20);
  EXPECT_FLOAT_EQ(crate->transform->position().y, 2);
  body->gravityScale = 1;
  // Gravity now points up, so a rise shows that the restored scale and the new global value both
  // act on a body that already exists.
  Physics2D::gravity = {0, 9.81f};
  Steps(20);
  EXPECT_GT(crate->transform->position().y, 2.f);
}

TEST_F(FreeBodyTest, MovingItsTransformByCodeTeleportsIt) {
  Steps(150);
  crate->transform->SetPosition({10, 5, 0});
  Steps(1);
  EXPECT_NEAR(crate->transform->position().x, 10, 1e-3f);
  EXPECT_LT(crate->transform->position().y, 5.f);
  // Just one step's fall, a few thousandths of a unit, may separate it from the height it was set
  // to.
  EXPECT_GT(crate->transform->position().y, 4.9f);
}

TEST_F(FreeBodyTest, KinematicBodiesPushButAreNeverPushed) {
  Steps(150);
  // A kinematic pusher placed against the crate's left side, moving right by code each step.
  auto* pusher = Box("pusher", {-0.95f, 0.5f, 0}, {1, 1}, 9);
  Rigidbody2D* kinematic = Body(pusher->gameObject, RigidbodyType2D::Kinematic);
  for (int i = 0; i < 25; ++i) {
    pusher->transform->Translate({0.02f, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform->position().x, -0.45f, 1e-4f);
  EXPECT_NEAR(pusher->transform->position().y, 0.5f, 1e-6f);
  // The 25 moves add 0.5 and take the pusher's right face from -0.45 to 0.05, so the crate's
  // centre has to give way to about 0.55.
  EXPECT_GT(crate->transform->position().x, 0.4f);
  // A kinematic body's velocity is only kept, never acted on.
  kinematic->SetVelocity({5, 0});
  Steps(10);
  EXPECT_NEAR(pusher->transform->position().x, -0.45f, 1e-4f);
  EXPECT_EQ(kinematic->velocity(), Vector2(5, 0));
}

TEST_F(FreeBodyTest, SwitchingToKinematicStopsTheSimulation) {
  // Ten steps leave the crate in mid-fall with some speed, so simulation that went on after the
  // switch would change its height.
  Steps(10);
  float y = crate->transform->position().y;
  body->bodyType = RigidbodyType2D::Kinematic;
  Steps(10);
  EXPECT_FLOAT_EQ(crate->transform->position().y, y);
}

}  // namespace
}  // namespace bb::test
