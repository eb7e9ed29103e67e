/*
 * Drives the runtime frame by frame and checks which callbacks run, in what order and at what
 * time. Recorder components append one line per callback to the shared log, tests advance time
 * with Frames, and the log is then compared whole, so an extra, missing or misplaced callback
 * fails. The frame lengths matter: a fixed step takes 0.02 s, so frames of 0.01 s or 0.005 s keep
 * FixedUpdate out of the expected lists. Later tests cover object lookup, transform arithmetic,
 * the Behaviour check on components and resetting the runtime.
 */
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/behaviour.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

// Shared by every Recorder in a test, so the order of its lines is the order across objects as
// well as within one.
std::vector<std::string> g_log;

class Recorder : public Behaviour {
 public:
  // Read at the moment of each callback, so changing it relabels only the lines still to come.
  std::string tagName = "R";
  void Awake() override { g_log.push_back(tagName + ".Awake"); }
  void OnEnable() override { g_log.push_back(tagName + ".OnEnable"); }
  void Start() override { g_log.push_back(tagName + ".Start"); }
  void FixedUpdate() override { g_log.push_back(tagName + ".FixedUpdate"); }
  void Update() override { g_log.push_back(tagName + ".Update"); }
  void LateUpdate() override { g_log.push_back(tagName + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(tagName + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(tagName + ".OnDestroy"); }
};

// With no object given, a new root object called `name` is made; with one given, `name` is not
// used. The tag stays "R" in both cases, and callers who need to tell recorders apart set it
// themselves.
Recorder* MakeRecorder(const std::string& name, GameObject* go = nullptr) {
  if (!go) go = GameObject::Create(name);
  auto* r = go->AddComponent<Recorder>();
  return r;
}

class LifecycleTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Cleared after the base set-up, so lines left by an earlier test or written during that
    // set-up cannot reach the comparison.
    g_log.clear();
  }
};

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeFixedUpdateAndUpdateInPhaseOrder) {
  // Tag is set after Awake/OnEnable of AddComponent, so the first two lines read "R".
  auto* a = MakeRecorder("A");
  a->tagName = "A";
  Frames(1, 0.02);  // exactly one fixed step
  std::vector<std::string> expected{"R.Awake", "R.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"};
  EXPECT_EQ(g_log, expected);
}

TEST_F(LifecycleTest, OrderWithinAPhaseIsCreationOrder) {
  auto* a = MakeRecorder("A");
  auto* b = MakeRecorder("B");
  a->tagName = "A";
  b->tagName = "B";
  // Drops the Awake and OnEnable lines, which AddComponent has already produced under the tag "R"
  // for both objects.
  g_log.clear();
  Frames(1, 0.01);  // no fixed step
  std::vector<std::string> expected{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"};
  EXPECT_EQ(g_log, expected);
}

// `frames` frames of `frameTime` seconds each, run at `timeScale`, must give `expectedSteps` calls
// of FixedUpdate.
struct StepCase {
  double frameTime;
  float timeScale;
  int frames;
  int expectedSteps;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.frameTime << "s x" << c.frames << " at scale " << c.timeScale; }

// Takes the parameter through WithParamInterface because LifecycleTest already brings the gtest
// fixture base; TestWithParam would add a second one.
class FixedStepCount : public LifecycleTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepCount, FollowsScaledTime) {
  const StepCase& c = GetParam();
  auto* r = MakeRecorder("A");
  (void)r;
  Time::timeScale = c.timeScale;
  Frames(c.frames, c.frameTime);
  int steps = 0;
  // The tag is never changed here, so "R.FixedUpdate" matches each step. The log also holds the
  // other callbacks, which the comparison counts as 0.
  for (auto& l : g_log) steps += l == "R.FixedUpdate";
  EXPECT_EQ(steps, c.expectedSteps);
}

// Steps are whole multiples of 0.02 s in the scaled time: three frames at 60 Hz make 0.05 s, which
// holds 2 steps with 0.01 s left over, and 60 frames at half scale make 0.5 s, which holds 25. The
// one-second frame is cut to 0.2 s, hence 10 steps and not 50.
INSTANTIATE_TEST_SUITE_P(Cases, FixedStepCount,
                         ::testing::Values(StepCase{1.0 / 60, 1, 60, 50},   // one second at 60 Hz
                                           StepCase{1.0 / 60, 1, 3, 2},     // 0.05 s
                                           StepCase{1.0 / 60, 0, 60, 0},    // paused: no steps
                                           StepCase{1.0 / 60, 0.5f, 60, 25},
                                           StepCase{1.0, 1, 1, 10},         // a long frame asks for 0.2 s at most
                                           StepCase{0.02, 1, 5, 5}));

TEST_F(LifecycleTest, TimeAdvancesByScaledDeltaAndInsideFixedStepsReadsTheStep) {
  struct Probe : Behaviour {
    // Neither value can come from a real step, so the checks below also fail if FixedUpdate never
    // ran.
    float fixedDelta = -1, fixedTime = -1;
    void FixedUpdate() override {
      fixedDelta = Time::deltaTime;
      fixedTime = Time::time;
    }
  };
  auto* p = GameObject::Create("P")->AddComponent<Probe>();
  Frames(3);
  EXPECT_FLOAT_EQ(p->fixedDelta, 0.02f);
  // Three default frames of 1/60 s make 0.05 s, which holds two steps. The probe keeps what the
  // last one saw, 2 x 0.02 = 0.04, while outside the steps the clock reads the full 0.05.
  EXPECT_NEAR(p->fixedTime, 0.04f, 1e-6);
  EXPECT_NEAR(Time::time, 0.05f, 1e-6);
  EXPECT_NEAR(Time::deltaTime, 1.f / 60, 1e-6);
  Time::timeScale = 0;
  Frames(10);
  EXPECT_NEAR(Time::time, 0.05f, 1e-6);
  // Unscaled time goes on through the pause: 3 + 10 frames of 1/60 s.
  EXPECT_NEAR(Time::unscaledTime, 13.f / 60, 1e-5);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  struct Killer : Behaviour {
    GameObject* victim = nullptr;
    bool victimAliveAfterDestroy = false;
    void Update() override {
      if (!victim) return;
      Destroy(victim);
      // Read straight after Destroy, in the same callback: the object must still be alive and its
      // components reachable.
      victimAliveAfterDestroy = victim->alive() && victim->GetComponent<Recorder>() != nullptr;
      victim = nullptr;
    }
  };
  // The killer is created before the victim, so its Update comes first and the victim's own Update
  // runs after Destroy was called. That is what makes R.Update in the expected list meaningful.
  auto* killer = GameObject::Create("K")->AddComponent<Killer>();
  auto* v = MakeRecorder("V");
  // After the frame the raw pointers to the victim must not be followed, so only the weak
  // reference is asked.
  Weak<GameObject> weak(v->gameObject);
  killer->victim = v->gameObject;
  g_log.clear();
  Frames(1, 0.01);
  EXPECT_TRUE(killer->victimAliveAfterDestroy);
  EXPECT_FALSE(weak);
  // The victim still updated in the frame it was destroyed, then went away with its callbacks.
  std::vector<std::string> expected{"R.Start", "R.Update", "R.LateUpdate", "R.OnDisable", "R.OnDestroy"};
  EXPECT_EQ(g_log, expected);
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime) {
  auto* r = MakeRecorder("V");
  Weak<GameObject> weak(r->gameObject);
  // 29 frames of 1/60 s reach 0.483 s, just short of the delay; the 100 paused frames add nothing,
  // and one more at normal speed makes 30/60 = 0.5 s.
  Destroy(r->gameObject, 0.5f);
  Frames(29);  // 0.483 s
  EXPECT_TRUE(weak);
  Time::timeScale = 0;
  Frames(100);
  EXPECT_TRUE(weak) << "a paused game does not run out delayed destruction";
  Time::timeScale = 1;
  Frames(1);  // 0.5 s
  EXPECT_FALSE(weak);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndDestroyImmediateCallsBackAtOnce) {
  auto* parent = MakeRecorder("P");
  auto* childGo = GameObject::Create("C", parent->transform);
  auto* child = MakeRecorder("C", childGo);
  child->tagName = "C";
  parent->tagName = "P";
  Frames(1, 0.01);
  g_log.clear();
  DestroyImmediate(parent->gameObject);
  // Compared before another frame runs. The order is by callback first and by depth second: the
  // whole tree is disabled, parent before child, before anything in it gets OnDestroy.
  std::vector<std::string> expected{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"};
  EXPECT_EQ(g_log, expected);
  Frames(1, 0.01);
  EXPECT_EQ(Runtime::Get().objectCount(), 0u);
}

TEST_F(LifecycleTest, SetActiveSwitchesCallbacksAndDefersStartUntilActive) {
  auto* go = GameObject::Create("A");
  // Must come before AddComponent, which on an active object would call Awake and OnEnable at
  // once.
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  Frames(2, 0.01);
  EXPECT_TRUE(g_log.empty()) << "an inactive object neither wakes nor runs";
  go->SetActive(true);
  Frames(1, 0.01);
  std::vector<std::string> expected{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"};
  EXPECT_EQ(g_log, expected);
  g_log.clear();
  go->SetActive(false);
  // The repeated call changes nothing, so the log must hold a single OnDisable.
  go->SetActive(false);
  EXPECT_EQ(g_log, std::vector<std::string>{"R.OnDisable"});
  g_log.clear();
  r->SetEnabled(false);
  go->SetActive(true);
  EXPECT_TRUE(g_log.empty()) << "a disabled behaviour gets no OnEnable";
  r->SetEnabled(true);
  // Waking happens once in a component's life: enabling it again brings OnEnable but no second
  // Awake.
  EXPECT_EQ(g_log, std::vector<std::string>{"R.OnEnable"});
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrameBeforeTheirUpdate) {
  struct Spawner : Behaviour {
    int spawned = 0;
    void Update() override {
      // Only the first Update spawns. The new object wakes inside that call but takes no part in
      // the rest of the frame, not even its LateUpdate.
      if (spawned++ == 0) MakeRecorder("New");
    }
  };
  GameObject::Create("S")->AddComponent<Spawner>();
  Frames(1, 0.005);
  std::vector<std::string> first{"R.Awake", "R.OnEnable"};
  EXPECT_EQ(g_log, first);
  g_log.clear();
  Frames(1, 0.005);
  std::vector<std::string> second{"R.Start", "R.Update", "R.LateUpdate"};
  EXPECT_EQ(g_log, second);
}

TEST_F(LifecycleTest, FindsByTagAndChildrenByNameAndIndex) {
  auto* a = GameObject::Create("A");
  a->tag = "Player";
  auto* b = GameObject::Create("B", a->transform);
  GameObject::Create("C", b->transform);
  EXPECT_EQ(GameObject::FindWithTag("Player"), a);
  // The path is relative to the transform asked and goes down one name per slash; the start
  // object's own name is not part of it.
  EXPECT_EQ(a->transform->Find("B/C")->gameObject->name, "C");
  EXPECT_EQ(a->transform->GetChild(0), b->transform);
  EXPECT_EQ(a->transform->GetChild(1), nullptr);
  a->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr) << "inactive objects are not found";
}

TEST_F(LifecycleTest, GetComponentFindsInterfacesInChildrenAndParents) {
  // Not a Component, so a lookup by this type has to search across the bases of each component and
  // return the Hurtable part of Enemy.
  struct Hurtable {
    virtual ~Hurtable() = default;
    virtual void Hurt() = 0;
  };
  struct Enemy : Behaviour, Hurtable {
    void Hurt() override {}
  };
  auto* root = GameObject::Create("Root");
  auto* body = GameObject::Create("Body", root->transform);
  auto* e = body->AddComponent<Enemy>();
  EXPECT_EQ(root->GetComponent<Hurtable>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Hurtable>(), e);
  EXPECT_EQ(body->GetComponentInParent<Enemy>(), e);
  body->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Hurtable>(), nullptr);
  // The argument lets the search include inactive objects; without it the switched-off body is
  // passed over.
  EXPECT_EQ(root->GetComponentInChildren<Hurtable>(true), e);
}

TEST_F(LifecycleTest, TransformComposesParentTurnScaleAndMirroring) {
  auto* parent = GameObject::Create("P");
  parent->transform->SetLocalPosition({10, 0, 0});
  parent->transform->SetLocalScale({-2, 1, 1});
  auto* child = GameObject::Create("C", parent->transform);
  child->transform->SetLocalPosition({1, 1, 0});
  // Scale applies before the parent's offset: 10 + (-2 x 1) = 8, and y stays 0 + 1 x 1 = 1.
  EXPECT_NEAR(child->transform->position().x, 8, 1e-5);
  EXPECT_NEAR(child->transform->position().y, 1, 1e-5);
  parent->transform->SetLocalScale({1, 1, 1});
  parent->transform->SetLocalEulerAngles({0, 0, 90});
  // A quarter turn takes the local (1, 1) to (-1, 1), so the child lies at (10 - 1, 0 + 1) = (9,
  // 1) and its right axis points up.
  EXPECT_NEAR(child->transform->position().x, 9, 1e-5);
  EXPECT_NEAR(child->transform->position().y, 1, 1e-5);
  EXPECT_NEAR(child->transform->right().y, 1, 1e-5);
  child->transform->SetPosition({0, 0, 0});
  EXPECT_NEAR(child->transform->localPosition().x, 0, 1e-5);
  // The way back: the world origin is (-10, 0) from the parent, and undoing the quarter turn makes
  // that (0, 10).
  EXPECT_NEAR(child->transform->localPosition().y, 10, 1e-5);
  child->transform->SetParent(nullptr);  // keeps the world position
  EXPECT_NEAR(child->transform->position().x, 0, 1e-5);
  // The child had no turn of its own, so the parent's 90 degrees must move into it when it is
  // detached.
  EXPECT_NEAR(child->transform->eulerAngles().z, 90, 1e-4);
}

}  // namespace
}  // namespace bb::test

namespace bb::test {
namespace {

// The lifecycle tells behaviours from other components by a flag Behaviour sets, not by a type
// search: it must answer as the search would, also where the behaviour is not the first base.
struct SomeInterface {
  virtual ~SomeInterface() = default;
  int value = 7;
};
struct PlainPart : Component {};
struct PlainBehaviour : Behaviour {};
struct InterfaceFirst : SomeInterface, Behaviour {};
struct Deeper : PlainBehaviour {};

TEST_F(RuntimeTest, AsBehaviourAnswersAsTheTypeSearchDoes) {
  GameObject* go = GameObject::Create("Kinds");
  std::vector<Component*> kinds{go->transform, go->AddComponent<PlainPart>(), go->AddComponent<PlainBehaviour>(),
                                go->AddComponent<InterfaceFirst>(), go->AddComponent<Deeper>()};
  // Compares addresses and not just yes or no. The transform and PlainPart must give null, and
  // InterfaceFirst must give its Behaviour part although another base is declared before it.
  for (Component* c : kinds) EXPECT_EQ(AsBehaviour(c), dynamic_cast<Behaviour*>(c)) << typeid(*c).name();
  EXPECT_EQ(AsBehaviour(nullptr), nullptr);
}

TEST_F(RuntimeTest, ResetSurvivesCallbacksThatCreateObjects) {
  struct Spawner : Behaviour {
    // Adds an object while Reset is taking the others down. The count of 0 afterwards means that
    // these late objects have to go too.
    void OnDisable() override { GameObject::Create("Late"); }
  };
  for (int i = 0; i < 50; ++i) GameObject::Create("S")->AddComponent<Spawner>();
  Runtime::Get().Reset();
  EXPECT_EQ(Runtime::Get().objectCount(), 0u);
}

}  // namespace
}  // namespace bb::test
