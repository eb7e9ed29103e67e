/*
 * Reads templates and scenes from the fixture content folder and checks what becomes of them.
 * TestTuning is registered with one field of each kind, so a single JSON component exercises
 * number, enum, record, list and reference reading. Templates come from the resource store and
 * stay out of the scene; Instantiate turns them into live objects, with references inside the tree
 * moved to the copy. Faulty input must give an empty result and a line that names the place. Tests
 * that provoke such lines switch the log to quiet and have to switch it back.
 */
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/platform/log.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {

enum class Mode { SLOW, FAST };

struct Jumping {
  float gravity = -30;
  int jumps = 1;
};

// The defaults matter: the Walker test expects other values for speed, lives, mode, label and the
// record, so a field that was skipped in reading shows up.
class TestTuning : public Behaviour {
 public:
  float speed = 1;
  int lives = 3;
  Mode mode = Mode::SLOW;
  std::string label;
  Color tint;
  Vector2 offset;
  LayerMask mask;
  std::vector<Vector2> points;
  Jumping record;
  // `target`, `self` and `headTuning` point inside the component's own tree, while `spawn` points
  // to another template. Copying has to treat the two groups differently.
  GameObject* target = nullptr;
  GameObject* self = nullptr;
  GameObject* spawn = nullptr;
  // A reference to a component, not to an object; in the copy it has to lead to the component on
  // the copied Head.
  TestTuning* headTuning = nullptr;
  int awakeCount = 0;  // not a field: copies start from zero
  void Awake() override { ++awakeCount; }
};

// Only what is listed here can be read from JSON or carried over to a copy. A new field in
// TestTuning needs its line here, and the strings must match the keys used in the fixture files.
BB_REGISTER_TYPES {
  TypeRegistry::Enum<Mode>({{"SLOW", Mode::SLOW}, {"FAST", Mode::FAST}});
  TypeRegistry::Record<Jumping>("Jumping").Field("gravity", &Jumping::gravity).Field("jumps", &Jumping::jumps);
  TypeRegistry::Component<TestTuning>("TestTuning")
      .Field("speed", &TestTuning::speed)
      .Field("lives", &TestTuning::lives)
      .Field("mode", &TestTuning::mode)
      .Field("label", &TestTuning::label)
      .Field("tint", &TestTuning::tint)
      .Field("offset", &TestTuning::offset)
      .Field("mask", &TestTuning::mask)
      .Field("points", &TestTuning::points)
      .Field("record", &TestTuning::record)
      .Field("target", &TestTuning::target)
      .Field("self", &TestTuning::self)
      .Field("spawn", &TestTuning::spawn)
      .Field("headTuning", &TestTuning::headTuning);
}

namespace {

class TemplateTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Set first, because ContentPath on the next line depends on it.
    Application::SetDataPath(std::string(BB_FIXTURES_DIR) + "/content");
    // If this fails, gtest skips the test body but still runs TearDown, so the data path is reset
    // either way.
    ASSERT_TRUE(ProjectSettings::Load(Resources::ContentPath("ProjectSettings.json")));
    // Empties the store, so that no template loaded under another content folder answers for a
    // path here.
    Resources::UnloadAll();
  }
  void TearDown() override {
    Resources::UnloadAll();
    Application::SetDataPath("");
    RuntimeTest::TearDown();
  }
};

TEST_F(TemplateTest, ReadsEveryFieldKindFromTheTemplateFile) {
  const GameObject* t = Resources::LoadTemplate("Test/Walker");
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->inScene()) << "templates stay in the resource store";
  EXPECT_EQ(t->tag, "Player");
  EXPECT_EQ(t->layer, 9);
  auto* c = t->GetComponent<TestTuning>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->awakeCount, 0) << "templates never wake";
  EXPECT_FLOAT_EQ(c->speed, 3.5f);
  EXPECT_EQ(c->lives, 4);
  EXPECT_EQ(c->mode, Mode::FAST);
  EXPECT_EQ(c->label, "walker");
  // The file's alpha is one byte, and 128 of 255 gives about 0.502, hence a tolerance and not an
  // exact match.
  EXPECT_NEAR(c->tint.a, 128 / 255.f, 1e-6);
  EXPECT_EQ(c->offset, Vector2(0.5f, -1));
  // One bit per layer: layers 8 and 9 give 256 + 512 = 768.
  EXPECT_EQ(c->mask.value, (1u << 8) | (1u << 9));
  ASSERT_EQ(c->points.size(), 2u);
  EXPECT_EQ(c->points[1], Vector2(2, 1));
  EXPECT_FLOAT_EQ(c->record.gravity, -9);
  EXPECT_EQ(c->record.jumps, 2);
  ASSERT_NE(c->target, nullptr);
  EXPECT_EQ(c->target->name, "Head");
  // The reference to the tree's own root must be the very object the store returned.
  EXPECT_EQ(c->self, t);
  ASSERT_NE(c->spawn, nullptr);
  EXPECT_EQ(c->spawn->name, "Coin");
  EXPECT_EQ(c->spawn->GetComponent<TestTuning>()->spawn, t) << "templates may refer to each other";
}

TEST_F(TemplateTest, CopyDeepCopiesAndRemapsReferencesInsideTheTree) {
  const GameObject* t = Resources::LoadTemplate("Test/Walker");
  ASSERT_NE(t, nullptr);
  GameObject* copy = Instantiate(t, Vector3{10, 0, 0}, Vector3{});
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->inScene());
  EXPECT_EQ(copy->name, "Walker(Clone)");
  EXPECT_EQ(copy->transform->position(), Vector3(10, 0, 0));
  auto* c = copy->GetComponent<TestTuning>();
  EXPECT_EQ(c->awakeCount, 1);
  EXPECT_EQ(c->self, copy);
  Transform* head = copy->transform->Find("Body/Head");
  // A fatal check, because the lines below follow `head`.
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(c->target, head->gameObject) << "an in-tree reference points into the copy";
  EXPECT_EQ(c->headTuning, head->gameObject->GetComponent<TestTuning>());
  // The counterpart to `self` and `target`: this one leads out of the tree, so the copy and the
  // template share the same object.
  EXPECT_EQ(c->spawn, t->GetComponent<TestTuning>()->spawn) << "a template reference stays on the template";
  EXPECT_FALSE(head->gameObject->activeSelf());
  EXPECT_FALSE(c->headTuning->enabled());
  EXPECT_EQ(c->headTuning->lives, 9);
  EXPECT_EQ(c->headTuning->awakeCount, 0) << "an inactive child does not wake";
  // Walker, Body and Head of the copy. The templates in the store are not counted, nor is the Coin
  // that `spawn` refers to.
  EXPECT_EQ(Runtime::Get().objectCount(), 3u);

  // Copying a live copy works the same way, and the original is untouched by changes to it.
  c->speed = 99;
  GameObject* second = Instantiate(copy);
  // The second copy takes the changed speed from the live object it was made from, while the
  // template further down still has 3.5.
  EXPECT_FLOAT_EQ(second->GetComponent<TestTuning>()->speed, 99);
  EXPECT_EQ(second->GetComponent<TestTuning>()->self, second);
  EXPECT_FLOAT_EQ(t->GetComponent<TestTuning>()->speed, 3.5f);
}

TEST_F(TemplateTest, ComponentCopyReturnsTheCopysComponent) {
  const GameObject* t = Resources::LoadTemplate("Test/Walker");
  auto* original = t->GetComponent<TestTuning>();
  // Given a component, Instantiate copies the object it sits on and returns the matching component
  // of the copy, placed and turned as asked.
  TestTuning* copied = Instantiate(original, Vector3{1, 1, 0}, Vector3{0, 0, 45});
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, original);
  EXPECT_TRUE(copied->gameObject->inScene());
  EXPECT_NEAR(copied->transform->eulerAngles().z, 45, 1e-4);
}

TEST_F(TemplateTest, AMissingPathIsAnEmptyEntryWithoutALogLine) {
  Log::BeginCapture();
  EXPECT_EQ(Resources::LoadTemplate("World1/Map1_99"), nullptr);
  // A path that climbs out of the content folder gets the same answer as one that does not exist.
  EXPECT_EQ(Resources::LoadTemplate("../../etc/passwd"), nullptr);
  EXPECT_TRUE(Log::EndCapture().empty());
}

// `path` is given as LoadTemplate takes it; `fragment` is the part of the logged line that tells
// this fault from the others.
struct BadCase {
  const char* path;
  const char* fragment;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.path; }

class BadTemplate : public TemplateTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTemplate, IsAnEmptyEntryWithALineNamingTheFileAndTheField) {
  Log::SetQuiet(true);
  Log::BeginCapture();
  EXPECT_EQ(Resources::LoadTemplate(GetParam().path), nullptr);
  auto lines = Log::EndCapture();
  Log::SetQuiet(false);
  // Exactly one line: a fault must not be reported again by the callers further up. It is fatal
  // because the checks below read the first line.
  ASSERT_EQ(lines.size(), 1u);
  std::string file = std::string("Resources/") + GetParam().path + ".json";
  EXPECT_NE(lines[0].find(file), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(GetParam().fragment), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadTemplate,
    ::testing::Values(BadCase{"Test/UnknownField", "unknown field 'sped'"},
                      BadCase{"Test/UnknownType", "unknown component type 'NoSuchThing'"},
                      BadCase{"Test/WrongKind", "object 'Y', component 'TestTuning', field 'lives': expected an integer"},
                      BadCase{"Test/BadEnum", "unknown value 'SIDEWAYS'"},
                      BadCase{"Test/BadRef", "no object at '@Nobody'"},
                      BadCase{"Test/BadLayer", "unknown layer 'Nowhere'"},
                      BadCase{"Test/NotJson", "not valid JSON"},
                      BadCase{"Test/List", "a template is one object"}));

// A tree read directly (not through the store): a fault in the tree itself, in a field's value
// and in a reference resolved afterwards all come back as the line, never as an exception, and a
// caller that does not ask for the line still learns that nothing was read.
TEST_F(TemplateTest, ATreeReadDirectlyGivesItsFaultAsOneLine) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {R"([1])", "inline.json: an object entry must be a JSON object"},
      {R"({"name": "Y", "components": [{"type": "TestTuning", "lives": "many"}]})",
       "inline.json: object 'Y', component 'TestTuning', field 'lives': expected an integer, found a string"},
      {R"({"name": "Y", "components": [{"type": "TestTuning", "target": "@Nobody"}]})",
       "inline.json: object 'Y', component 'TestTuning', field 'target': no object at '@Nobody' in this tree"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const nlohmann::json j = nlohmann::json::parse(c.text);
    std::string error;
    EXPECT_FALSE(ObjectReader::Read(j, "inline.json", &error));
    EXPECT_EQ(error, c.line);
    // Without a place for the message the result must be the same, and the null pointer must not
    // be written through.
    EXPECT_FALSE(ObjectReader::Read(j, "inline.json", nullptr));
  }
  std::string error;
  std::optional<ObjectTree> tree =
      ObjectReader::Read(nlohmann::json::parse(R"({"name": "Y", "components": [{"type": "TestTuning", "self": "@"}]})"),
                         "inline.json", &error);
  ASSERT_TRUE(tree) << error;
  // "@" with no path after it means the root of the tree being read.
  EXPECT_EQ(tree->root()->GetComponent<TestTuning>()->self, tree->root());
}

TEST_F(TemplateTest, ASceneLoadsItsObjectsAndTheTemplatesTheyPlace) {
  // LoadSceneNow takes effect before it returns, so the objects can be looked up without running a
  // frame.
  ASSERT_TRUE(SceneManager::LoadSceneNow("Placed"));
  EXPECT_NE(GameObject::Find("First"), nullptr);
  GameObject* coin = GameObject::Find("PlacedCoin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->transform->position(), Vector3(5, 6, 0));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Placed");
}

TEST_F(TemplateTest, ASceneWithABadObjectIsNotLoadedAndTheCurrentOneStays) {
  auto* stay = GameObject::Create("Stay");
  Log::SetQuiet(true);
  Log::BeginCapture();
  EXPECT_FALSE(SceneManager::LoadSceneNow("Mixed"));
  auto lines = Log::EndCapture();
  Log::SetQuiet(false);
  // The first line names the broken object, the second says that the scene as a whole is refused.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Scenes/Mixed.json: object 'Broken'"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("Scenes/Mixed.json: the scene cannot be read whole"), std::string::npos) << lines[1];
  EXPECT_EQ(GameObject::Find("Stay"), stay);
  // A scene is taken whole or not at all: neither of these names may turn up after the refusal,
  // and the object from before must still be there.
  EXPECT_EQ(GameObject::Find("First"), nullptr);
  EXPECT_EQ(GameObject::Find("PlacedCoin"), nullptr);
}

TEST_F(TemplateTest, SceneLoadsAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  auto* keeper = GameObject::Create("Keeper");
  DontDestroyOnLoad(keeper);
  auto* doomed = GameObject::Create("Doomed");
  Weak<GameObject> weakDoomed(doomed);
  SceneManager::LoadScene("Placed");
  // LoadScene only notes the request. The old object lives until the frame has run, after which
  // `doomed` must not be followed and the weak reference tells its fate.
  EXPECT_TRUE(weakDoomed);
  Frames(1);
  EXPECT_FALSE(weakDoomed);
  // Compares the pointer, so the kept object must be the same one and not a fresh object of that
  // name.
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  EXPECT_NE(GameObject::Find("First"), nullptr);
}

TEST_F(TemplateTest, AMissingSceneKeepsTheCurrentOne) {
  auto* stay = GameObject::Create("Stay");
  // Silences the log without capturing it: this test checks the outcome and makes no claim about
  // what is logged.
  Log::SetQuiet(true);
  EXPECT_FALSE(SceneManager::LoadSceneNow("Nowhere"));
  Log::SetQuiet(false);
  EXPECT_EQ(GameObject::Find("Stay"), stay);
}

}  // namespace
}  // namespace bb::test
