// Surfaces: friction handed to the bodies standing on them, and the push of a belt's volume.
#include <cmath>

#include "game/physics/surface_modifier.h"
#include "game/physics/tile_join.h"
#include "tests/game/player/player_world.h"

namespace bb::test {
namespace {

class Surfaces : public PlayerWorld {};

TEST_F(Surfaces, FrictionReachesTheBodyStandingOnItEvenWithoutAPush) {
  BoxCollider2D* ice = Block("ice", {-5, -1}, {5, 0});
  auto* surface = ice->gameObject->AddComponent<SurfaceModifier>();
  surface->Friction = 0.3f;
  ice->gameObject->AddComponent<BoxCollider2D>()->isTrigger = true;
  CharacterBehavior* p = MakePlayer({0, 0});
  ASSERT_TRUE(Settle(p));
  EXPECT_FLOAT_EQ(Body(p)->Friction(), 0.3f);
  const float x = X(p);
  Frame(60);
  EXPECT_NEAR(X(p), x, kTol);  // AddedForce (0, 0) pushes nothing
}

TEST_F(Surfaces, ABeltPushesEveryStepWhileTheBodyIsInside) {
  Block("floor", {-20, -1}, {20, 0});
  BoxCollider2D* belt = Block("belt", {-10, -0.05f}, {10, 0.1f}, "Triggers", true);
  auto* surface = belt->gameObject->AddComponent<SurfaceModifier>();
  surface->AddedForce = Vector2(1.5f, 0);
  CharacterBehavior* p = MakePlayer({0, 0});
  ASSERT_TRUE(Settle(p));
  const float x = X(p);
  Frame(60);
  EXPECT_GT(X(p), x + 1);
  EXPECT_GT(Speed(p).x, 0);

  // Off the belt nothing pushes any more; the walk's smoothing brings the body to rest.
  belt->gameObject->SetActive(false);
  Frame(60);
  EXPECT_NEAR(Speed(p).x, 0, 1e-3f);
}

TEST_F(Surfaces, AnUpwardPushIsTheTakeOffSpeedOfItsHeight) {
  BoxCollider2D* lift = Block("updraft", {-3, 0}, {3, 10}, "Triggers", true);
  lift->gameObject->AddComponent<SurfaceModifier>()->AddedForce = Vector2(0, 0.6f);
  GameObject* go = GameObject::Create("box");
  go->SetActive(false);
  go->layer = Layer("Enemies");
  go->transform->SetPosition(Vector3(0, 5, 0));
  go->AddComponent<BoxCollider2D>();
  auto* body = go->AddComponent<TamberController>();
  go->SetActive(true);
  Frame(3);  // inside now
  const float before = body->Speed().y;
  Runtime::Get().RunFixedStep();
  // One step: gravity takes 15 x 0.02, the volume adds the root of 0.6 x 2 x 15.
  EXPECT_NEAR(body->Speed().y - before, std::sqrt(0.6f * 2 * 15) - 15 * 0.02f, 1e-3f);
}

TEST_F(Surfaces, BeltTilesJoinSoABodyOverTwoIsPushedOnce) {
  Block("floor", {-20, -1}, {20, 0});
  for (int x = -3; x <= 3; ++x) {
    BoxCollider2D* t = Block("belt", {x - 0.5f, -0.05f}, {x + 0.5f, 0.1f}, "Triggers", true);
    t->gameObject->AddComponent<SurfaceModifier>()->AddedForce = Vector2(2, 0);
    t->gameObject->AddComponent<TileJoin>()->Group = "Belt";
  }
  GameObject* go = GameObject::Create("box");
  go->SetActive(false);
  go->layer = Layer("Enemies");
  go->transform->SetPosition(Vector3(0.5f, 0.5f, 0));  // over the seam between two tiles
  go->AddComponent<BoxCollider2D>();
  auto* body = go->AddComponent<TamberController>();
  body->PlatformMask = LayerMask::GetMask({"Platforms"});
  go->SetActive(true);
  Frame(3);
  body->SetHorizontalForce(0);
  Runtime::Get().RunFixedStep();
  EXPECT_NEAR(body->Speed().x, 2, 1e-3f);
}

}  // namespace
}  // namespace bb::test
