// The three self-contained effect components: timed self-destruction and a constant turn.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/world/auto_destroy.h"
#include "game/world/auto_rotate.h"
#include "game/world/particle_life.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

using SmallComponentsTest = RuntimeTest;

// Seconds of headless frames until the object is gone (its weak reference reads null).
template <class T>
double Lifetime(T* component) {
  Weak<GameObject> go(component->gameObject);
  int frames = 0;
  while (go && frames < 1000) {
    Runtime::Get().Frame(kFrame);
    ++frames;
  }
  return frames * kFrame;
}

TEST_F(SmallComponentsTest, ParticleLifeRemovesItsObjectAfterItsTime) {
  auto* life = GameObject::Create("spark")->AddComponent<ParticleLIfe>();
  EXPECT_EQ(life->timeLife, 3.f);
  EXPECT_NEAR(Lifetime(life), 3.0, 2 * kFrame);
}

TEST_F(SmallComponentsTest, ParticleLifeTakesItsTimeFromTheTemplate) {
  auto* life = GameObject::Create("spark")->AddComponent<ParticleLIfe>();
  life->timeLife = 0.25f;  // set before the first frame, as a template copy's field is
  EXPECT_NEAR(Lifetime(life), 0.25, 2 * kFrame);
}

TEST_F(SmallComponentsTest, AutoDestroyRemovesItsObjectAfterHalfASecond) {
  EXPECT_NEAR(Lifetime(GameObject::Create("puff")->AddComponent<AutoDestroy>()), 0.5, 2 * kFrame);
}

TEST_F(SmallComponentsTest, AutoRotateTurnsByItsSpeedTimesFrameTime) {
  auto* spin = GameObject::Create("coin")->AddComponent<AutoRotate>();
  EXPECT_EQ(spin->RotationSpace, Space::Self);
  EXPECT_EQ(spin->RotationSpeed, Vector3(100, 0, 0));
  spin->RotationSpeed = {0, 0, 90};
  Frames(30);
  EXPECT_NEAR(spin->transform->localEulerAngles().z, 45, 1e-3f);
}

struct SpaceCase {
  Space space;
  Vector3 forward;  // where the child's local forward axis points in the world after the turn
};
void PrintTo(const SpaceCase& c, std::ostream* os) {
  *os << (c.space == Space::Self ? "Self" : "World") << ", forward (" << c.forward.x << ", " << c.forward.y << ", "
      << c.forward.z << ")";
}

class AutoRotateSpace : public SmallComponentsTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(AutoRotateSpace, TurnsAboutOwnOrWorldAxes) {
  // A parent turned a quarter about depth; the child turns a quarter about "x".
  GameObject* parent = GameObject::Create("parent");
  parent->transform->SetLocalEulerAngles({0, 0, 90});
  auto* spin = GameObject::Create("child", parent->transform)->AddComponent<AutoRotate>();
  spin->RotationSpace = GetParam().space;
  spin->RotationSpeed = {90, 0, 0};
  Frames(10, 0.1);
  Vector3 f = spin->transform->localToWorldMatrix().Vector({0, 0, 1});
  EXPECT_NEAR(f.x, GetParam().forward.x, 1e-4f);
  EXPECT_NEAR(f.y, GetParam().forward.y, 1e-4f);
  EXPECT_NEAR(f.z, GetParam().forward.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Spaces, AutoRotateSpace,
                         ::testing::Values(SpaceCase{Space::Self, {1, 0, 0}}, SpaceCase{Space::World, {0, -1, 0}}),
                         [](const ::testing::TestParamInfo<SpaceCase>& info) {
                           return std::string(info.param.space == Space::Self ? "Self" : "World");
                         });

}  // namespace
}  // namespace bb::test
