// The transforms' change stamps and change log: what a reader is told after which writes.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

// Tests of the log make their objects first and the reader after them, since a new reader is told
// only of writes that follow its own creation.
class TransformChangesTest : public RuntimeTest {
 protected:
  // The names of the objects logged since the reader's last read, sorted.
  static std::vector<std::string> Logged(TransformChangeReader& reader) {
    // Sorting makes the comparison independent of the log's order, while repeats are kept, so a
    // transform handed out twice would show as {"a", "a"} and fail. Read's result is dropped here,
    // so a reader too far behind looks like one with nothing new.
    std::vector<std::string> names;
    reader.Read([&](Transform* t) { names.push_back(t->gameObject->name); });
    std::sort(names.begin(), names.end());
    return names;
  }
  using Names = std::vector<std::string>;
};

TEST_F(TransformChangesTest, EachWriteKindLogsTheTransformAndItsSubtreeOnce) {
  struct Case {
    const char* name;
    void (*write)(Transform*);
  };
  // Each write gives a fresh object a value it doesn't have yet; the parent row works because a
  // starts under root. Run twice, the setters repeat their value while Translate and Rotate change
  // it again (y 1, then 2), and both kinds must end in one entry.
  const Case cases[] = {
      {"position", [](Transform* t) { t->SetLocalPosition({1, 2, 0}); }},
      {"world position", [](Transform* t) { t->SetPosition({-1, 0, 0}); }},
      {"translate", [](Transform* t) { t->Translate({0, 1, 0}); }},
      {"rotation", [](Transform* t) { t->SetLocalEulerAngles({0, 0, 30}); }},
      {"rotate", [](Transform* t) { t->Rotate({0, 0, 5}); }},
      {"scale", [](Transform* t) { t->SetLocalScale({-1, 1, 1}); }},
      {"parent", [](Transform* t) { t->SetParent(nullptr); }},
  };
  GameObject* root = GameObject::Create("root");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* a = GameObject::Create("a", root->transform);
    GameObject* b = GameObject::Create("b", a->transform);
    GameObject::Create("c", b->transform);
    GameObject::Create("other");
    TransformChangeReader reader;
    c.write(a->transform);
    c.write(a->transform);  // twice: still once each
    EXPECT_EQ(Logged(reader), (Names{"a", "b", "c"}));
    EXPECT_EQ(Logged(reader), Names{}) << "nothing new since";
    Runtime::Get().DestroyImmediate(a);
  }
}

TEST_F(TransformChangesTest, WritingTheSameValueIsNoChange) {
  GameObject* a = GameObject::Create("a");
  a->transform->SetPosition({3, 4, 0});
  TransformChangeReader reader;
  // Taken after the first SetPosition, which was a real change. The scale and angle writes below
  // count as no change only because a new object has scale 1 and zero angles.
  const uint64_t stamp = a->transform->changeStamp();
  a->transform->SetPosition({3, 4, 0});
  a->transform->SetLocalScale({1, 1, 1});
  a->transform->SetLocalEulerAngles({});
  EXPECT_EQ(Logged(reader), Names{});
  EXPECT_EQ(a->transform->changeStamp(), stamp);
}

TEST_F(TransformChangesTest, StampsRiseWithAnyChangeAlongTheChain) {
  GameObject* grand = GameObject::Create("grand");
  GameObject* parent = GameObject::Create("parent", grand->transform);
  GameObject* child = GameObject::Create("child", parent->transform);
  GameObject* elsewhere = GameObject::Create("elsewhere");
  Transform* t = child->transform;
  uint64_t stamp = t->changeStamp(), hierarchy = t->hierarchyStamp();
  grand->transform->Translate({1, 0, 0});
  EXPECT_GT(t->changeStamp(), stamp);
  EXPECT_EQ(t->hierarchyStamp(), hierarchy) << "a move is no reparenting";
  stamp = t->changeStamp();
  // The child's direct parent stays the same, yet its hierarchy stamp must rise because the chain
  // above that parent changes.
  parent->transform->SetParent(elsewhere->transform);
  EXPECT_GT(t->changeStamp(), stamp);
  EXPECT_GT(t->hierarchyStamp(), hierarchy);
  stamp = t->changeStamp();
  grand->transform->Translate({1, 0, 0});  // no longer above it
  EXPECT_EQ(t->changeStamp(), stamp);
}

TEST_F(TransformChangesTest, ASubtreeMovedUnderAnotherParentIsLoggedWithIt) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* moved = GameObject::Create("moved", a->transform);
  GameObject::Create("under", moved->transform);
  TransformChangeReader reader;
  b->transform->Translate({1, 0, 0});
  // b is in the log by now, but moved and under are not. If a logged parent were taken to mean
  // that its whole subtree is logged, these two would be lost, here and at the next Translate.
  moved->transform->SetParent(b->transform);  // into a subtree logged already
  b->transform->Translate({1, 0, 0});         // all three are logged already
  EXPECT_EQ(Logged(reader), (Names{"b", "moved", "under"}));
  b->transform->Translate({1, 0, 0});
  EXPECT_EQ(Logged(reader), (Names{"b", "moved", "under"}));
}

TEST_F(TransformChangesTest, ReadersAreToldIndependently) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  TransformChangeReader early, late;
  a->transform->Translate({1, 0, 0});
  EXPECT_EQ(Logged(early), Names{"a"});
  a->transform->Translate({1, 0, 0});  // after the early reader's read: logged again
  b->transform->Translate({1, 0, 0});
  EXPECT_EQ(Logged(late), (Names{"a", "b"})) << "each once";
  EXPECT_EQ(Logged(early), (Names{"a", "b"}));
}

TEST_F(TransformChangesTest, DestroyedAndDetachedTransformsAreNotHandedOut) {
  GameObject* a = GameObject::Create("a");
  GameObject* gone = GameObject::Create("gone");
  TransformChangeReader reader;
  // Written while still alive, so gone is already in the log when it is destroyed and the read has
  // to leave it out.
  gone->transform->Translate({1, 0, 0});
  a->transform->Translate({1, 0, 0});
  Runtime::Get().DestroyImmediate(gone);
  Time::timeScale = 0;
  Frames(1);  // its memory goes
  GameObject detached("detached");  // a template's object, never in the scene
  detached.transform->Translate({1, 0, 0});
  EXPECT_EQ(Logged(reader), Names{"a"});
}

TEST_F(TransformChangesTest, AReaderFarBehindStartsOverWithoutHoldingBackTheOthers) {
  GameObject* a = GameObject::Create("a");
  TransformChangeReader asleep, awake;
  // Each read by the awake reader seals the log, so every write logs the transform anew.
  const size_t writes = TransformChangeReader::kMaxLogged + 10;
  bool awakeComplete = true;
  for (size_t i = 0; i < writes; ++i) {
    // The coordinates count up so that no write repeats the value before it, which would log
    // nothing: i = 1234 gives (234, 1).
    a->transform->SetLocalPosition({float(i % 1000), float(i / 1000), 0});
    // Read stands before the && so that it runs on every pass, even after one has failed.
    awakeComplete = awake.Read([](Transform*) {}) && awakeComplete;
  }
  EXPECT_TRUE(awakeComplete);
  int seen = 0;
  // More than kMaxLogged entries behind, the reader gets false and no callbacks. That same call
  // must bring it up to date for the read below to work.
  EXPECT_FALSE(asleep.Read([&](Transform*) { ++seen; })) << "told to re-read everything";
  EXPECT_EQ(seen, 0);
  a->transform->Translate({1, 0, 0});
  EXPECT_EQ(Logged(asleep), Names{"a"}) << "and followed from then on";
}

}  // namespace
}  // namespace bb::test

namespace bb::test {
namespace {

// World matrices are kept between reads: after any write along the chain a grandchild's world
// point is the one worked out from scratch, read once before the write and once after.
TEST_F(TransformChangesTest, AKeptWorldMatrixFollowsEveryWriteAlongTheChain) {
  struct Case {
    const char* name;
    void (*write)(Transform* grandparent, Transform* parent, Transform* other);
  };
  const Case cases[] = {
      {"grandparent moves", [](Transform* g, Transform*, Transform*) { g->SetLocalPosition({3, -2, 0}); }},
      {"grandparent turns", [](Transform* g, Transform*, Transform*) { g->SetLocalEulerAngles({0, 0, 90}); }},
      {"parent scales", [](Transform*, Transform* p, Transform*) { p->SetLocalScale({2, -1, 1}); }},
      {"parent moves under another", [](Transform*, Transform* p, Transform* o) { p->SetParent(o, false); }},
      {"parent's new parent moves", [](Transform*, Transform* p, Transform* o) {
         // Reading the position between the two writes keeps a matrix built on o's old place, so
         // the move that follows has to make it stale.
         p->SetParent(o, false);
         (void)p->position();
         o->SetLocalPosition({0, 7, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* g = GameObject::Create("grandparent")->transform;
    Transform* p = GameObject::Create("parent")->transform;
    Transform* child = GameObject::Create("child")->transform;
    Transform* other = GameObject::Create("other")->transform;
    other->SetLocalPosition({-5, 1, 0});
    p->SetParent(g, false);
    child->SetParent(p, false);
    g->SetLocalPosition({1, 1, 0});
    p->SetLocalPosition({0.5f, 0, 0});
    // Before the write the child is at (1 + 0.5 + 0, 1 + 0 + 2) = (1.5, 3); once the grandparent
    // moves to (3, -2) it must be at (3.5, 0).
    child->SetLocalPosition({0, 2, 0});
    (void)child->position();  // keeps the chain's matrices
    c.write(g, p, other);
    Affine fresh = Affine::TRS(child->localPosition(), child->localEulerAngles(), child->localScale());
    // Works outwards from the child, each ancestor's matrix going on the left so that it applies
    // after the ones below it.
    for (Transform* t = child->parent(); t; t = t->parent())
      fresh = Affine::TRS(t->localPosition(), t->localEulerAngles(), t->localScale()) * fresh;
    const Vector3 at = child->position(), want = fresh.Point({0, 0, 0});
    EXPECT_EQ(at.x, want.x);
    EXPECT_EQ(at.y, want.y);
    // The origin shows only the matrix's translation; (1, 1) also goes through its rotation and
    // scale. With the parent scaled by (2, -1) it lands on (3.5, -2).
    const Vector3 corner = child->TransformPoint({1, 1, 0}), wantCorner = fresh.Point({1, 1, 0});
    EXPECT_EQ(corner.x, wantCorner.x);
    EXPECT_EQ(corner.y, wantCorner.y);
  }
}

}  // namespace
}  // namespace bb::test
