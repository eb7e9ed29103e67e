// Short rays cast close together (a body's fans) share what is gathered around them: each one
// still answers as a ray walked through the whole world would, whatever changed since the last.
#include <functional>
#include <random>
#include <string>

#include "engine/core/game_object.h"
#include "tests/engine/physics2d/physics_fixture.h"

namespace bb::test {
namespace {

constexpr int kSolid = 8, kOther = 3;
constexpr uint32_t kSolidMask = 1u << kSolid;

struct ChangeCase {
  const char* name;
  std::function<void()> change;  // made between two rays cast from the same spot
  const char* expected;          // what the second ray hits; null: nothing
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// A post at x 0.75..1.25 in front of the ray, a moving box at 1.5, a back wall at 1.75, a spare
// box out of the way.
class ShortRayChange : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("ground", {0, -1, 0}, {10, 1}, kSolid);
    Box("post", {1, 0, 0}, {0.5f, 0.5f}, kSolid);
    Box("back", {2, 0, 0}, {0.5f, 2}, kSolid);
    Box("spare", {-1.5f, 1.5f, 0}, {0.5f, 0.5f}, kSolid);
    Body(Box("mover", {1.6f, 0, 0}, {0.2f, 0.2f}, kSolid)->gameObject, RigidbodyType2D::Kinematic);
  }
  static Collider2D* Ahead() { return Physics2D::Raycast({0, 0}, {1, 0}, 1.9f, kSolidMask).collider; }
  static Collider2D* Named(const char* name) { return GameObject::Find(name)->GetComponent<Collider2D>(); }
};

TEST_P(ShortRayChange, TheNextRaySeesIt) {
  const ChangeCase& c = GetParam();
  ASSERT_EQ(Physics2D::Raycast({0, 0.1f}, {0, -1}, 0.7f, kSolidMask).collider, Named("ground"));
  ASSERT_EQ(Ahead(), Named("post"));
  c.change();
  Collider2D* hit = Ahead();
  if (!c.expected) EXPECT_EQ(hit, nullptr);
  else EXPECT_EQ(hit, Named(c.expected)) << (hit ? hit->gameObject->name : "nothing");
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ShortRayChange,
    ::testing::Values(
        ChangeCase{"NothingChanged", [] {}, "post"},
        ChangeCase{"PostMovedAway", [] { GameObject::Find("post")->transform->SetPosition({1, 5, 0}); }, "mover"},
        ChangeCase{"SpareMovedInFront",
                   [] { GameObject::Find("spare")->transform->SetPosition({0.5f, 0, 0}); }, "spare"},
        ChangeCase{"PostDisabled", [] { GameObject::Find("post")->GetComponent<Collider2D>()->SetEnabled(false); },
                   "mover"},
        ChangeCase{"PostDeactivated", [] { GameObject::Find("post")->SetActive(false); }, "mover"},
        ChangeCase{"PostDestroyed", [] { DestroyImmediate(GameObject::Find("post")); }, "mover"},
        ChangeCase{"PostOnAnotherLayer", [] { GameObject::Find("post")->layer = kOther; }, "mover"},
        ChangeCase{"NothingLeftInThePath",
                   [] {
                     GameObject::Find("post")->layer = kOther;
                     GameObject::Find("mover")->layer = kOther;
                     GameObject::Find("back")->transform->SetPosition({2, 3, 0});
                   },
                   nullptr},
        // Within the cells it was filed under: the same entry, with new bounds.
        ChangeCase{"MoverNudgedInFront", [] { GameObject::Find("mover")->transform->SetPosition({0.4f, 0, 0}); },
                   "mover"},
        ChangeCase{"NewBoxInFront",
                   [] {
                     auto* go = GameObject::Create("new");
                     go->layer = kSolid;
                     go->transform->SetPosition({0.4f, 0, 0});
                     go->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
                   },
                   "new"},
        ChangeCase{"SpareGrownIntoThePath",
                   [] { GameObject::Find("spare")->GetComponent<BoxCollider2D>()->SetSize({3.5f, 3.5f}); }, "spare"},
        ChangeCase{"BodyCarriedIn",
                   [] {
                     GameObject* carrier = GameObject::Create("carrier");
                     carrier->transform->SetPosition({0, 4, 0});
                     auto* rider = GameObject::Create("rider", carrier->transform);
                     rider->layer = kSolid;
                     rider->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
                     auto* rb = rider->AddComponent<Rigidbody2D>();
                     rb->bodyType = RigidbodyType2D::Kinematic;
                     ASSERT_EQ(Physics2D::Raycast({-4, 4}, {1, 0}, 0.5f, kSolidMask).collider, nullptr);  // placed
                     carrier->transform->SetPosition({0.5f, 0, 0});
                   },
                   "rider"}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// Short rays against the same rays cast long (which walk every ray structure): in a field of
// boxes, turned boxes, balls and outlines, some moving, some large, the first hit within the
// short reach is the same collider at the same point.
TEST_F(PhysicsTest, ShortRaysFindWhatLongRaysFindWithinTheirReach) {
  std::mt19937 random(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  for (int i = 0; i < 300; ++i) {
    const Vector3 at(uniform(-20, 20), uniform(-10, 10), 0);
    const int layer = i % 4 == 0 ? kOther : kSolid;
    switch (i % 6) {
      case 0:
      case 1: Box("box", at, {uniform(0.2f, 1.5f), uniform(0.2f, 1.5f)}, layer); break;
      case 2: {
        const float side = uniform(0.3f, 1);
        Box("turned", at, {side, side}, layer)->transform->SetLocalEulerAngles({0, 0, uniform(0, 90)});
        break;
      }
      case 3: Object("ball", at, layer)->AddComponent<CircleCollider2D>()->radius = uniform(0.1f, 0.8f); break;
      case 4: {
        auto* outline = Object("outline", at, layer)->AddComponent<PolygonCollider2D>();
        outline->points = {{0, 0}, {1, 0}, {1, 1}, {0.6f, 1}, {0.6f, 0.4f}, {0.4f, 0.4f}, {0.4f, 1}, {0, 1}};
        break;
      }
      default: Body(Box("mover", at, {0.6f, 0.6f}, layer)->gameObject, RigidbodyType2D::Kinematic); break;
    }
  }
  Box("long", {0, -11, 0}, {40, 0.5f}, kSolid);  // larger than any grid cell
  Box("tall", {5, 0, 0}, {0.5f, 20}, kSolid);
  Steps(1);
  std::vector<GameObject*> movers;
  for (const auto& go : Runtime::Get().objects())
    if (go->name == "mover") movers.push_back(go.get());

  int hits = 0;
  Vector2 centre;
  for (int i = 0; i < 3000; ++i) {
    if (i % 100 == 0)
      for (GameObject* m : movers) m->transform->SetPosition(m->transform->position() + Vector3(uniform(-1, 1), uniform(-1, 1), 0));
    // In clusters of five, as a body casts its fans.
    if (i % 5 == 0) centre = Vector2(uniform(-21, 21), uniform(-12, 11));
    const Vector2 origin = centre + Vector2(uniform(-0.6f, 0.6f), uniform(-0.6f, 0.6f));
    const float angle = uniform(0, 6.2832f);
    const Vector2 direction(std::cos(angle), std::sin(angle));
    const float reach = uniform(0.05f, 2);
    const RaycastHit2D shortRay = Physics2D::Raycast(origin, direction, reach, kSolidMask);
    const RaycastHit2D longRay = Physics2D::Raycast(origin, direction, 60, kSolidMask);
    if (longRay && longRay.distance < reach - 1e-3f) {
      ++hits;
      ASSERT_EQ(shortRay.collider, longRay.collider) << "ray " << i;
      EXPECT_NEAR(shortRay.point.x, longRay.point.x, 1e-3f) << "ray " << i;
      EXPECT_NEAR(shortRay.point.y, longRay.point.y, 1e-3f) << "ray " << i;
      EXPECT_NEAR(shortRay.normal.x, longRay.normal.x, 1e-3f) << "ray " << i;
      EXPECT_NEAR(shortRay.normal.y, longRay.normal.y, 1e-3f) << "ray " << i;
    } else if (!longRay || longRay.distance > reach + 1e-3f) {
      EXPECT_EQ(shortRay.collider, nullptr) << "ray " << i;
    }
  }
  EXPECT_GT(hits, 300);  // the field is dense enough for the comparison to mean something
}

// A ray along an axis with a unit direction takes a shorter way to its unit vector; the same ray
// given a longer direction takes the general one. Both must answer alike, to the bit: from
// outside, from inside a box, along its edge, short and long, hitting and missing.
struct AxisRay {
  const char* name;
  Vector2 origin, unit;
  float distance;
};
void PrintTo(const AxisRay& c, std::ostream* os) { *os << c.name; }

class UnitDirection : public PhysicsTest, public ::testing::WithParamInterface<AxisRay> {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("ground", {0, -1, 0}, {10, 1}, kSolid);
    Box("post", {1, 0, 0}, {0.5f, 0.5f}, kSolid);
    Box("far", {30, 0, 0}, {1, 3}, kSolid);
    Body(Box("mover", {-1.3f, 0.2f, 0}, {0.4f, 0.4f}, kSolid)->gameObject, RigidbodyType2D::Kinematic);
  }
};

TEST_P(UnitDirection, AnswersAsTheSameRayGivenALongerDirection) {
  const AxisRay& c = GetParam();
  const RaycastHit2D unit = Physics2D::Raycast(c.origin, c.unit, c.distance, kSolidMask);
  for (float scale : {2.5f, 0.25f, 7.f}) {
    const RaycastHit2D scaled = Physics2D::Raycast(c.origin, c.unit * scale, c.distance, kSolidMask);
    EXPECT_EQ(unit.collider, scaled.collider) << scale;
    EXPECT_EQ(unit.distance, scaled.distance) << scale;
    EXPECT_EQ(unit.fraction, scaled.fraction) << scale;
    EXPECT_EQ(unit.point.x, scaled.point.x) << scale;
    EXPECT_EQ(unit.point.y, scaled.point.y) << scale;
    EXPECT_EQ(unit.normal.x, scaled.normal.x) << scale;
    EXPECT_EQ(unit.normal.y, scaled.normal.y) << scale;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, UnitDirection,
    ::testing::Values(AxisRay{"RightOntoThePost", {0, 0.1f}, {1, 0}, 1.9f},
                      AxisRay{"DownOntoTheGround", {0.3f, 0.6f}, {0, -1}, 0.9f},
                      AxisRay{"UpFromInsideTheGround", {2, -1.2f}, {0, 1}, 0.5f},
                      AxisRay{"LeftOntoTheMover", {0, 0.2f}, {-1, 0}, 1.5f},
                      AxisRay{"AlongTheGroundsTop", {-3, -0.5f}, {1, 0}, 1.5f},
                      AxisRay{"ShortOfThePost", {0, 0}, {1, 0}, 0.4f},
                      AxisRay{"LongToTheFarWall", {2, 0.5f}, {1, 0}, 50},
                      AxisRay{"LongAndMissing", {2, 4}, {1, 0}, 50},
                      AxisRay{"OfNoLength", {1, 0}, {0, -1}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bb::test
