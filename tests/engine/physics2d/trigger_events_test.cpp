#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/engine/physics2d/physics_fixture.h"

namespace bb::test {
namespace {

using Log = std::vector<std::string>;

// A kinematic body ("walker") with a solid box, and a static trigger ("coin") to its right; both
// log their events into one list.
class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    coin = Box("coin", {2, 0, 0}, {1, 1}, 0, true);
    walker = Box("walker", {0, 0, 0}, {1, 1});
    Body(walker->gameObject, RigidbodyType2D::Kinematic);
    Listen(coin->gameObject);
    Listen(walker->gameObject);
  }
  TriggerLog* Listen(GameObject* go) {
    auto* l = go->AddComponent<TriggerLog>();
    l->log = &log;
    return l;
  }
  void MoveWalkerTo(float x) { walker->transform->SetPosition({x, 0, 0}); }
  Log Take() {
    Log out;
    out.swap(log);
    return out;
  }

  BoxCollider2D* coin = nullptr;
  BoxCollider2D* walker = nullptr;
  Log log;
};

TEST_F(TriggerTest, EnterThenStayEveryStepThenExit) {
  Steps(1);
  EXPECT_TRUE(Take().empty());
  MoveWalkerTo(1.2f);  // overlaps the coin by 0.2
  Steps(1);
  EXPECT_EQ(Take(), (Log{"coin:Enter:walker", "walker:Enter:coin"}));
  Steps(2);
  EXPECT_EQ(Take(), (Log{"coin:Stay:walker", "walker:Stay:coin", "coin:Stay:walker", "walker:Stay:coin"}));
  MoveWalkerTo(0);
  Steps(1);
  EXPECT_EQ(Take(), (Log{"coin:Exit:walker", "walker:Exit:coin"}));
  Steps(1);
  EXPECT_TRUE(Take().empty());
}

struct GapCase {
  float walkerX;
  bool overlaps;
};
void PrintTo(const GapCase& c, std::ostream* os) {
  *os << "walker at " << c.walkerX << (c.overlaps ? " overlaps" : " apart");
}

class TouchTolerance : public TriggerTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(TouchTolerance, CollidersWithinAHundredthOverlap) {
  MoveWalkerTo(GetParam().walkerX);
  Steps(1);
  EXPECT_EQ(!Take().empty(), GetParam().overlaps) << "walker at " << GetParam().walkerX;
}

INSTANTIATE_TEST_SUITE_P(Triggers, TouchTolerance,
                         ::testing::Values(GapCase{1.0f, true},      // faces touch
                                           GapCase{0.995f, true},    // 0.005 apart
                                           GapCase{0.98f, false},    // 0.02 apart
                                           GapCase{0.5f, false}),
                         [](const ::testing::TestParamInfo<GapCase>& info) {
                           return "WalkerAt" + std::to_string(int(info.param.walkerX * 1000));
                         });

TEST_F(TriggerTest, EventsComeAfterTheFixedUpdatePass) {
  coin->GetComponent<TriggerLog>()->logFixedUpdate = true;
  MoveWalkerTo(1.2f);
  Steps(1);
  EXPECT_EQ(Take(), (Log{"coin:FixedUpdate", "coin:Enter:walker", "walker:Enter:coin"}));
}

TEST_F(TriggerTest, PairsNeedATriggerAndABody) {
  // Two plain colliders overlapping, and a trigger overlapping a plain collider, with no body.
  auto* a = Box("a", {10, 0, 0}, {1, 1}, 0, true);
  auto* b = Box("b", {10.5f, 0, 0}, {1, 1});
  auto* c = Box("c", {20, 0, 0}, {1, 1});
  auto* d = Box("d", {20.5f, 0, 0}, {1, 1});
  Body(d->gameObject, RigidbodyType2D::Kinematic);  // a body, but no trigger on either side
  for (auto* x : {a, b, c, d}) Listen(x->gameObject);
  Steps(3);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, IgnoredLayersExitAndReallowedLayersEnterAgain) {
  coin->gameObject->layer = 12;
  walker->gameObject->layer = 9;
  MoveWalkerTo(1.2f);
  Steps(1);
  Take();
  Physics2D::IgnoreLayerCollision(9, 12, true);
  Steps(1);
  EXPECT_EQ(Take(), (Log{"coin:Exit:walker", "walker:Exit:coin"}));
  Steps(2);
  EXPECT_TRUE(Take().empty());
  Physics2D::IgnoreLayerCollision(12, 9, false);
  Steps(1);
  EXPECT_EQ(Take(), (Log{"coin:Enter:walker", "walker:Enter:coin"}));
}

TEST_F(TriggerTest, SwitchingAColliderOffEndsItsPairAtOnce) {
  MoveWalkerTo(1.2f);
  Steps(1);
  Take();
  coin->SetEnabled(false);
  EXPECT_EQ(Take(), (Log{"coin:Exit:walker", "walker:Exit:coin"}));
  Steps(1);
  EXPECT_TRUE(Take().empty());
  coin->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(Take(), (Log{"coin:Enter:walker", "walker:Enter:coin"}));
}

TEST_F(TriggerTest, DeactivatingAnObjectTellsOnlyTheOtherSide) {
  MoveWalkerTo(1.2f);
  Steps(1);
  Take();
  coin->gameObject->SetActive(false);
  EXPECT_EQ(Take(), (Log{"walker:Exit:coin"}));
  coin->gameObject->SetActive(true);
  Steps(1);
  EXPECT_EQ(Take(), (Log{"coin:Enter:walker", "walker:Enter:coin"}));
}

TEST_F(TriggerTest, DestroyingAnObjectEndsItsPairs) {
  MoveWalkerTo(1.2f);
  Steps(1);
  Take();
  Destroy(coin->gameObject);
  Frames(1, 0.001);  // destruction happens at the end of the frame; no fixed step runs
  EXPECT_EQ(Take(), (Log{"walker:Exit:coin"}));
  Steps(1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, LosingTheBodyEndsThePair) {
  MoveWalkerTo(1.2f);
  Steps(1);
  Take();
  DestroyImmediate(walker->GetComponent<Rigidbody2D>());
  Steps(1);
  EXPECT_EQ(Take(), (Log{"coin:Exit:walker", "walker:Exit:coin"}));
}

TEST_F(TriggerTest, AColliderTakenFromItsBodyLosesItsPairs) {
  GameObject* probe = Object("probe", {1.6f, 0, 0}, 0, walker->transform);
  probe->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
  Listen(probe);
  Steps(1);
  EXPECT_EQ(Take(), (Log{"coin:Enter:probe", "probe:Enter:coin", "walker:Enter:coin"}));
  probe->transform->SetParent(Object("shelf", {0, 0, 0})->transform);  // no body up there
  Steps(1);
  EXPECT_EQ(Take(), (Log{"coin:Exit:probe", "probe:Exit:coin"}));
}

TEST_F(TriggerTest, DisabledBehavioursHearNothing) {
  coin->GetComponent<TriggerLog>()->SetEnabled(false);
  MoveWalkerTo(1.2f);
  Steps(1);
  EXPECT_EQ(Take(), (Log{"walker:Enter:coin"}));
}

// Each hears one kind of event, into the shared log.
class EntersOnly : public Behaviour {
 public:
  Log* log = nullptr;
  void OnTriggerEnter2D(Collider2D* other) override { log->push_back(gameObject->name + ":Enter:" + other->gameObject->name); }
};
class StaysOnly : public Behaviour {
 public:
  Log* log = nullptr;
  void OnTriggerStay2D(Collider2D* other) override { log->push_back(gameObject->name + ":Stay:" + other->gameObject->name); }
};
class ExitsOnly : public Behaviour {
 public:
  Log* log = nullptr;
  void OnTriggerExit2D(Collider2D* other) override { log->push_back(gameObject->name + ":Exit:" + other->gameObject->name); }
};

// Behaviours that define one kind of event each, beside ones that define none, on both sides:
// each hears its own kind, in the order the objects' behaviours come.
TEST_F(TriggerTest, EachBehaviourHearsTheKindsItDefines) {
  for (GameObject* go : {coin->gameObject, walker->gameObject}) {
    go->GetComponent<TriggerLog>()->SetEnabled(false);
    go->AddComponent<Behaviour>();
    go->AddComponent<StaysOnly>()->log = &log;
  }
  coin->gameObject->AddComponent<EntersOnly>()->log = &log;
  walker->gameObject->AddComponent<ExitsOnly>()->log = &log;
  MoveWalkerTo(1.2f);
  Steps(1);
  EXPECT_EQ(Take(), (Log{"coin:Enter:walker"}));
  Steps(1);
  EXPECT_EQ(Take(), (Log{"coin:Stay:walker", "walker:Stay:coin"}));
  MoveWalkerTo(0);
  Steps(1);
  EXPECT_EQ(Take(), (Log{"walker:Exit:coin"}));
}

// Switches the other collider off from inside its handler.
class Collector : public Behaviour {
 public:
  int enters = 0;
  void OnTriggerEnter2D(Collider2D* other) override {
    ++enters;
    other->SetEnabled(false);
  }
};

TEST_F(TriggerTest, AHandlerMayEndPairsWhileEventsAreBeingSent) {
  // Two coins entered in the same step; the walker's handler takes the first away, so that pair's
  // remaining events are dropped and its exit is sent right away.
  auto* second = Box("second", {2, 0.2f, 0}, {1, 1}, 0, true);
  Listen(second->gameObject);
  auto* collector = walker->gameObject->AddComponent<Collector>();
  MoveWalkerTo(1.2f);
  Steps(1);
  EXPECT_EQ(collector->enters, 2);
  EXPECT_FALSE(coin->enabled());
  EXPECT_FALSE(second->enabled());
  Log got = Take();
  EXPECT_EQ(got.front(), "coin:Enter:walker");
  EXPECT_NE(std::find(got.begin(), got.end(), "walker:Exit:coin"), got.end());
  Steps(1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, AChildColliderReportsToItsBodysObjectToo) {
  // A trigger on a child of the walker: the child and the walker (which holds the body) hear it.
  GameObject* feet = Object("feet", {0, -0.7f, 0}, 0, walker->transform);
  auto* sensor = feet->AddComponent<BoxCollider2D>();
  sensor->size = {0.5f, 0.2f};
  sensor->isTrigger = true;
  Listen(feet);
  auto* ground = Box("ground", {0, -1, 0}, {4, 0.5f});
  Listen(ground->gameObject);
  Steps(1);
  // The earlier created collider's side hears first.
  EXPECT_EQ(Take(), (Log{"feet:Enter:ground", "walker:Enter:ground", "ground:Enter:feet"}));
}

// Makes many colliders from inside a handler, which moves the physics world's own records.
class Spawner : public Behaviour {
 public:
  void OnTriggerEnter2D(Collider2D*) override {
    for (int i = 0; i < 300; ++i) GameObject::Create("debris")->AddComponent<BoxCollider2D>()->transform->SetPosition({100.f + float(i), 50, 0});
  }
};

TEST_F(TriggerTest, HandlersMayCreateCollidersWhileEventsAreBeingSent) {
  GameObject* feet = Object("feet", {0, 0, 0}, 0, walker->transform);
  auto* sensor = feet->AddComponent<BoxCollider2D>();
  sensor->isTrigger = true;
  feet->AddComponent<Spawner>();
  MoveWalkerTo(1.2f);
  Steps(1);
  // The walker (the body's object) still hears about both pairs after the feet's handler ran.
  Log got = Take();
  EXPECT_EQ(std::count(got.begin(), got.end(), "walker:Enter:coin"), 2);
  EXPECT_EQ(Physics2D::OverlapPoint({150, 50}, ~0u)->gameObject->name, "debris");
}

TEST_F(TriggerTest, PartsOfOneBodyNeverPair) {
  GameObject* part = Object("part", {0, 0, 0}, 0, walker->transform);
  auto* inner = part->AddComponent<BoxCollider2D>();
  inner->isTrigger = true;
  Listen(part);
  Steps(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, TwoBodiesMakeOnePair) {
  Body(coin->gameObject, RigidbodyType2D::Kinematic);
  MoveWalkerTo(1.2f);
  Steps(2);
  EXPECT_EQ(Take(), (Log{"coin:Enter:walker", "walker:Enter:coin", "coin:Stay:walker", "walker:Stay:coin"}));
}

}  // namespace
}  // namespace bb::test
