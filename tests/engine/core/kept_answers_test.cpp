// Objects keep what they were last asked (their components of a kind, whether they are active in
// the hierarchy); each change below is seen by the very next question.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

// Not related to Behaviour: a look-up for it can only be answered by a component whose class also
// derives from it, as Marked does.
class Mark {
 public:
  virtual ~Mark() = default;
};
class Plain : public Behaviour {};
class Marked : public Behaviour, public Mark {};
class Other : public Behaviour {};

// Two objects, `a` (a Plain) and `b` (nothing but its transform); each case changes something and
// says what a's or b's look-ups answer next.
struct World {
  // The members are initialised in the order they are declared, so a must stay above plain, which
  // is added to it.
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Plain* plain = a->AddComponent<Plain>();
};

struct LookupCase {
  const char* name;
  std::function<void(World&)> change;
  std::function<bool(World&)> holds;
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

// RuntimeTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ComponentLookup : public RuntimeTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(ComponentLookup, SeesTheChangeAtOnce) {
  World w;
  // Asked first, so that the answers (found and not found) are kept.
  ASSERT_EQ(w.a->GetComponent<Plain>(), w.plain);
  // A "none" answer can go stale just as a found one can: after this, adding a component that fits
  // must replace the null.
  ASSERT_EQ(w.a->GetComponent<Mark>(), nullptr);
  ASSERT_EQ(w.b->GetComponent<Plain>(), nullptr);
  GetParam().change(w);
  EXPECT_TRUE(GetParam().holds(w));
}

// AddedUnderAnInterface is the subtle row: Mark was asked for and not found, and then a Marked is
// added. The kept null must go even though the type added is not the type that was asked for.
INSTANTIATE_TEST_SUITE_P(
    Objects, ComponentLookup,
    ::testing::Values(
        LookupCase{"AddedWhereThereWasNone", [](World& w) { w.b->AddComponent<Plain>(); },
                   [](World& w) { return w.b->GetComponent<Plain>() != nullptr; }},
        LookupCase{"AddedUnderAnInterface", [](World& w) { w.a->AddComponent<Marked>(); },
                   [](World& w) { return w.a->GetComponent<Mark>() == w.a->GetComponent<Marked>() &&
                                         w.a->GetComponent<Mark>() != nullptr; }},
        LookupCase{"DestroyedAtOnce", [](World& w) { DestroyImmediate(w.plain); },
                   [](World& w) { return w.a->GetComponent<Plain>() == nullptr; }},
        LookupCase{"DestroyedAtTheEndOfTheFrame",
                   [](World& w) {
                     Destroy(w.plain);
                     // Asking between Destroy and the frame keeps the old pointer once more, so
                     // the removal at the end of the frame has to clear it again.
                     EXPECT_EQ(w.a->GetComponent<Plain>(), w.plain);  // until then it is still there
                     Runtime::Get().Frame(kFrame);
                   },
                   [](World& w) { return w.a->GetComponent<Plain>() == nullptr; }},
        LookupCase{"ObjectDestroyed", [](World& w) { DestroyImmediate(w.a); },
                   [](World& w) { return w.a->GetComponent<Plain>() == nullptr; }},
        LookupCase{"ASecondOfTheKindAfterTheFirstWent",
                   [](World& w) {
                     // The second Plain is added while the first still exists, so the kept answer
                     // points at the first when that is destroyed; the next look-up must find the
                     // survivor. w.plain is moved to it so that the check compares with the right
                     // one.
                     Plain* second = w.a->AddComponent<Plain>();
                     DestroyImmediate(w.plain);
                     w.plain = second;
                   },
                   [](World& w) { return w.a->GetComponent<Plain>() == w.plain; }},
        LookupCase{"MoreKindsAskedThanAreKept",
                   [](World& w) {
                     w.a->AddComponent<Other>();
                     // Mark, Other and Transform are asked in turn, on top of the Plain asked
                     // before. Whichever answers are pushed out on the way, each look-up must
                     // still be right, the null for Mark included, and so must the final one for
                     // Plain.
                     for (int i = 0; i < 3; ++i) {
                       EXPECT_EQ(w.a->GetComponent<Mark>(), nullptr);
                       EXPECT_NE(w.a->GetComponent<Other>(), nullptr);
                       EXPECT_EQ(w.a->GetComponent<Transform>(), w.a->transform);
                     }
                   },
                   [](World& w) { return w.a->GetComponent<Plain>() == w.plain; }}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

// A parent, its child and a grandchild, and a spare object to move them under.
struct Family {
  // Parents have to be declared before their children, since each initialiser uses the transform
  // of the member above it.
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform);
  GameObject* grandchild = GameObject::Create("grandchild", child->transform);
  GameObject* spare = GameObject::Create("spare");
};

struct ActivityCase {
  const char* name;
  std::function<void(Family&)> change;
  // The question always goes to the grandchild, though most cases change only an object above it,
  // so a change has to reach the answers kept further down the hierarchy.
  bool grandchildActive;
};
void PrintTo(const ActivityCase& c, std::ostream* os) { *os << c.name; }

class Activity : public RuntimeTest, public ::testing::WithParamInterface<ActivityCase> {};

TEST_P(Activity, SeesTheChangeAtOnce) {
  Family f;
  // Besides checking the start, this makes the grandchild keep "active" as its answer, which the
  // change may then have to overturn.
  ASSERT_TRUE(f.grandchild->activeInHierarchy());
  GetParam().change(f);
  EXPECT_EQ(f.grandchild->activeInHierarchy(), GetParam().grandchildActive);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, Activity,
    ::testing::Values(
        ActivityCase{"ParentSwitchedOff", [](Family& f) { f.parent->SetActive(false); }, false},
        ActivityCase{"ParentOffAndOnAgain",
                     [](Family& f) {
                       f.parent->SetActive(false);
                       // Asked in between so that "inactive" is the kept answer when the parent
                       // comes back on; without it the case could pass on the "active" kept at the
                       // start.
                       EXPECT_FALSE(f.grandchild->activeInHierarchy());
                       f.parent->SetActive(true);
                     },
                     true},
        ActivityCase{"MovedUnderAnObjectSwitchedOff",
                     [](Family& f) {
                       // Switched off before the move, so the new parent alone is what changes the
                       // answer. The child is moved and the grandchild merely comes along: no call
                       // touches it directly.
                       f.spare->SetActive(false);
                       f.child->transform->SetParent(f.spare->transform, false);
                     },
                     false},
        ActivityCase{"TakenOutFromUnderAnObjectSwitchedOff",
                     [](Family& f) {
                       f.parent->SetActive(false);
                       EXPECT_FALSE(f.grandchild->activeInHierarchy());
                       // With no parent it becomes a root. Its own switch was never turned off, so
                       // it is active again even though its former parent's parent stays off.
                       f.grandchild->transform->SetParent(nullptr, false);
                     },
                     true},
        ActivityCase{"ItselfSwitchedOff", [](Family& f) { f.grandchild->SetActive(false); }, false}),
    [](const ::testing::TestParamInfo<ActivityCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bb::test
