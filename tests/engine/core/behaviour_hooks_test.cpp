/*
 * Checks that the runtime knows which callbacks a behaviour type overrides and calls them in a
 * steady order. Small behaviour classes override different callbacks; HooksOf turns each type into
 * a bit mask, and the first test compares those masks. The later tests look at the mask a
 * component carries after being made in different ways, then run frames and read the shared call
 * log.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/button.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

// Filled in call order by the behaviours below, as object name and callback. It is global, so
// HooksRunTest empties it before each test.
std::vector<std::string> g_calls;

class Quiet : public Behaviour {};
class Walks : public Behaviour {
 public:
  void Update() override { g_calls.push_back(gameObject->name + ".Update"); }
};
// Defines only LateUpdate itself; its Update is the one Walks defines.
class WalksLate : public Walks {
 public:
  void LateUpdate() override { g_calls.push_back(gameObject->name + ".LateUpdate"); }
};
class Steps : public Behaviour {
 public:
  void FixedUpdate() override { g_calls.push_back(gameObject->name + ".FixedUpdate"); }
};
// The bodies can stay empty: overriding the callback is what sets its bit, not what it does.
// Touches adds enter and exit and keeps the stay bit it inherits.
class Stays : public Behaviour {
 public:
  void OnTriggerStay2D(Collider2D*) override {}
};
class Touches : public Stays {
 public:
  void OnTriggerEnter2D(Collider2D*) override {}
  void OnTriggerExit2D(Collider2D*) override {}
};

struct HookCase {
  const char* type;
  uint8_t found;
  uint8_t expected;
};

TEST(BehaviourHooks, ATypeDefinesWhatItOrAClassBetweenOverrides) {
  using B = Behaviour;
  const HookCase cases[] = {
      {"Quiet", HooksOf<Quiet>(), 0},
      {"Walks", HooksOf<Walks>(), B::kUpdate},
      {"WalksLate", HooksOf<WalksLate>(), B::kUpdate | B::kLateUpdate},
      {"Steps", HooksOf<Steps>(), B::kFixedUpdate},
      {"Stays", HooksOf<Stays>(), B::kTriggerStay},
      {"Touches", HooksOf<Touches>(), B::kTriggerEnter | B::kTriggerStay | B::kTriggerExit},
      {"Button", HooksOf<Button>(), B::kUpdate},
  };
  // The masks are uint8_t, which a failure message would show as characters; int makes it print
  // numbers.
  for (const HookCase& c : cases) EXPECT_EQ(int(c.found), int(c.expected)) << c.type;
}

class HooksRunTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    g_calls.clear();
  }
};

TEST_F(HooksRunTest, EachWayOfMakingOneKnowsItsType) {
  using B = Behaviour;
  GameObject* go = GameObject::Create("maker");
  EXPECT_EQ(int(go->AddComponent<WalksLate>()->_hooks), B::kUpdate | B::kLateUpdate);
  // Handed over already made: nothing says what it is, so every callback counts.
  auto* handed = static_cast<Behaviour*>(go->AddComponent(std::make_unique<Quiet>()));
  EXPECT_EQ(int(handed->_hooks), B::kEveryHook);
  const TypeInfo* info = TypeRegistry::Get().Find("Button");
  ASSERT_TRUE(info && info->create);
  std::unique_ptr<Component> made = info->create();
  // The registry hands back a plain Component pointer, yet the mask is the exact one for Button,
  // not the catch-all given to the object handed over above.
  EXPECT_EQ(int(static_cast<Behaviour*>(made.get())->_hooks), B::kUpdate);
}

// Behaviours that define few callbacks, beside ones that define others, each get theirs in the
// phase order and the list order they always had.
TEST_F(HooksRunTest, DefinedCallbacksRunInTheirOrderAndTheRestAreLeftOut) {
  GameObject::Create("a")->AddComponent<WalksLate>();
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Quiet>();
  b->AddComponent<Steps>();
  GameObject::Create("c")->AddComponent<Walks>();
  GameObject* d = GameObject::Create("d");
  d->AddComponent(std::make_unique<WalksLate>());  // counts as defining all: runs the same
  Frames(1, 0.02);
  // Each phase runs through all objects before the next one starts, and within a phase they follow
  // the order of creation. The component on d carries every bit, but the callbacks it does not
  // override add nothing to the log.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b.FixedUpdate", "a.Update", "c.Update", "d.Update", "a.LateUpdate",
                                               "d.LateUpdate"}));
  g_calls.clear();
  b->SetActive(false);
  GameObject::Find("c")->GetComponent<Walks>()->SetEnabled(false);
  Frames(1, 0.02);
  // Switching off b's object silences its FixedUpdate and disabling c's component its Update,
  // while a and d keep their order.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "d.Update", "a.LateUpdate", "d.LateUpdate"}));
}

}  // namespace
}  // namespace bb::test
