// Templates a mischievous designer could write: ones that reach themselves, and trees nested
// deeper than anything can walk. Each is an empty entry with a line naming the file and the chain.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "tests/engine/core/temp_content.h"

namespace bb::test {

// Lets a JSON template hold a reference to another template. Unlike the "template" key, which
// copies the other tree in, such a reference may lead back to where it started.
class FaultsSpawner : public Behaviour {
 public:
  GameObject* prefab = nullptr;  // a template reference, followed after the tree is read
};

// The two strings are what the JSON below writes as "type" and as the field key, so renaming
// either one means changing the templates in the cases too.
BB_REGISTER_TYPES { TypeRegistry::Component<FaultsSpawner>("FaultsSpawner").Field("prefab", &FaultsSpawner::prefab); }

namespace {

// Number of levels in the tree, a lone root being 1. It keeps its own stack of open nodes and does
// not recurse, so depth costs heap and not call stack. `root` must not be null.
int Height(const GameObject* root) {
  int best = 0;
  std::vector<std::pair<const Transform*, int>> open{{root->transform, 1}};
  while (!open.empty()) {
    auto [t, level] = open.back();
    open.pop_back();
    best = std::max(best, level);
    for (const Transform* c : t->children()) open.emplace_back(c, level + 1);
  }
  return best;
}

// Runs `what` with logging silenced and returns the lines logged meanwhile. Calls must not be
// nested, since the inner one would end quiet mode for the outer one.
std::vector<std::string> Quietly(const std::function<void()>& what) {
  Log::SetQuiet(true);
  Log::BeginCapture();
  what();
  std::vector<std::string> lines = Log::EndCapture();
  Log::SetQuiet(false);
  return lines;
}

// ---- templates that reach themselves ---------------------------------------------------------------

struct CycleCase {
  // Also becomes the last part of the gtest name, so it must be unique within the suite and made
  // of letters and digits.
  const char* name;
  std::map<std::string, std::string> files;  // under Resources/T/
  // A path as LoadTemplate takes it: no "Resources/" in front and no ".json" behind.
  const char* load;
  const char* line;  // the line naming the file and the chain; null when the template is sound
  size_t lines;      // lines logged in all
  std::vector<const char*> unusable;  // templates that are empty entries afterwards
};
void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

class TemplateCycles : public ::testing::TestWithParam<CycleCase> {};

TEST_P(TemplateCycles, AreEmptyEntriesWithOneLineNamingTheChain) {
  const CycleCase& c = GetParam();
  std::map<std::string, std::string> files;
  // The short key "A" becomes "Resources/T/A.json", which the JSON texts and `load` call "T/A".
  for (const auto& [name, text] : c.files) files["Resources/T/" + name + ".json"] = text;
  // Has to stay alive until the last load: its destructor empties the resource store and deletes
  // the data path setting, so `loaded` is of no use after it.
  TempContent content(files);

  const GameObject* loaded = nullptr;
  std::vector<std::string> lines = Quietly([&] { loaded = Resources::LoadTemplate(c.load); });
  if (!c.line) {
    EXPECT_NE(loaded, nullptr);
    EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
    return;
  }
  EXPECT_EQ(loaded, nullptr);
  EXPECT_EQ(lines.size(), c.lines) << ::testing::PrintToString(lines);
  // Stops the test here when nothing was logged, since the next check reads the first line.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], c.line);
  // Asked for again, each is an empty entry at once.
  lines = Quietly([&] {
    // The failure is remembered: a second request gives null without reading the chain again, so
    // no line may be logged this time.
    for (const char* path : c.unusable) EXPECT_EQ(Resources::LoadTemplate(path), nullptr) << path;
  });
  EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
}

// The line names the file where the chain closes, not the one asked for. In ThroughAnother, T/A
// needs T/B, and T/B asks for T/A while that is still being read, so the fault stands in B.json at
// the object 'Bee'. Objects without a name appear as 'GameObject'. In EnteredFromOutside the chain
// starts at T/A, because T/Outer leads to the loop but is not in it. The last three cases are
// sound: using T/B twice side by side is no loop, and neither is a reference held in a component
// field.
INSTANTIATE_TEST_SUITE_P(
    Chains, TemplateCycles,
    ::testing::Values(
        CycleCase{"Itself",
                  {{"A", R"({"template": "T/A"})"}},
                  "T/A",
                  "Resources/T/A.json: object 'GameObject', field 'template': the template reaches itself: T/A -> T/A",
                  1,
                  {"T/A"}},
        CycleCase{"ThroughAnother",
                  {{"A", R"({"template": "T/B"})"}, {"B", R"({"name": "Bee", "template": "T/A"})"}},
                  "T/A",
                  "Resources/T/B.json: object 'Bee', field 'template': the template reaches itself: T/A -> T/B -> T/A",
                  1,
                  {"T/A", "T/B"}},
        CycleCase{"ThroughTwoOthers",
                  {{"A", R"({"template": "T/B"})"}, {"B", R"({"template": "T/C"})"}, {"C", R"({"template": "T/A"})"}},
                  "T/A",
                  "Resources/T/C.json: object 'GameObject', field 'template': the template reaches itself: "
                  "T/A -> T/B -> T/C -> T/A",
                  1,
                  {"T/A", "T/B", "T/C"}},
        CycleCase{"ThroughAChild",
                  {{"A", R"({"name": "A", "children": [{"name": "Kid", "template": "T/A"}]})"}},
                  "T/A",
                  "Resources/T/A.json: object 'A', object 'Kid', field 'template': the template reaches itself: T/A -> T/A",
                  1,
                  {"T/A"}},
        CycleCase{"ThroughAChildOfAnother",
                  {{"A", R"({"name": "A", "template": "T/B"})"},
                   {"B", R"({"name": "B", "children": [{"children": [{"template": "T/A"}]}]})"}},
                  "T/A",
                  "Resources/T/B.json: object 'B', object 'GameObject', object 'GameObject', field 'template': "
                  "the template reaches itself: T/A -> T/B -> T/A",
                  1,
                  {"T/A", "T/B"}},
        CycleCase{"EnteredFromOutside",
                  {{"Outer", R"({"name": "Outer", "template": "T/A"})"},
                   {"A", R"({"template": "T/B"})"},
                   {"B", R"({"template": "T/A"})"}},
                  "T/Outer",
                  "Resources/T/B.json: object 'GameObject', field 'template': the template reaches itself: "
                  "T/A -> T/B -> T/A",
                  2,  // and the outer template cannot use it
                  {"T/Outer", "T/A", "T/B"}},
        CycleCase{"ADiamondIsNoCycle",
                  {{"A", R"({"children": [{"template": "T/B"}, {"template": "T/B"}]})"}, {"B", R"({"name": "B"})"}},
                  "T/A", nullptr, 0, {}},
        CycleCase{"AReferenceBackIsNoCycle",
                  {{"A", R"({"components": [{"type": "FaultsSpawner", "prefab": "T/B"}]})"},
                   {"B", R"({"template": "T/A"})"}},
                  "T/A", nullptr, 0, {}},
        CycleCase{"AReferenceToItselfIsNoCycle",
                  {{"A", R"({"components": [{"type": "FaultsSpawner", "prefab": "T/A"}]})"}},
                  "T/A", nullptr, 0, {}}),
    [](const ::testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.name); });

TEST(TemplateReferences, ATemplateMayNameItselfAndATemplateBuiltFromIt) {
  TempContent content({{"Resources/T/A.json", R"({"components": [{"type": "FaultsSpawner", "prefab": "T/B"}]})"},
                       {"Resources/T/B.json", R"({"name": "B", "template": "T/A"})"}});
  const GameObject* a = Resources::LoadTemplate("T/A");
  ASSERT_NE(a, nullptr);
  // The reference in T/A leads to T/B, which is itself built from a copy of T/A. This works only
  // because the reference is resolved once T/A has been read.
  const GameObject* b = a->GetComponent<FaultsSpawner>()->prefab;
  ASSERT_NE(b, nullptr);
  // The same object and not an equal copy: a reference and a direct load share one entry in the
  // store.
  EXPECT_EQ(b, Resources::LoadTemplate("T/B"));
  EXPECT_EQ(b->name, "B");
}

// ---- trees nested too deep -------------------------------------------------------------------------

// Objects nested `levels` deep in one file: {"name": "L0", "children": [{"name": "L1", ...}]}.
std::string NestedChildren(int levels) {
  std::string text;
  // Opens the levels from the outside in; the innermost gets no "children" key.
  for (int i = 0; i < levels; ++i) text += "{\"name\": \"L" + std::to_string(i) + "\"" + (i + 1 < levels ? ", \"children\": [" : "");
  // Closes them from the inside out. The first "}" ends the innermost object, and each "]}" after
  // it ends a list and the object that holds it. Two levels give {"name": "L0", "children":
  // [{"name": "L1"}]}.
  for (int i = 0; i < levels; ++i) text += i == 0 ? "}" : "]}";
  return text;
}

// Templates T/0 .. T/<count - 1>, each holding a copy of the next as its one child.
std::map<std::string, std::string> StackedTemplates(int count) {
  std::map<std::string, std::string> files;
  // Writes all but the last template, which is the leaf added after the loop. `count` must be at
  // least 1. T/i is one object on top of a copy of T/(i + 1), so its tree is count - i levels
  // high.
  for (int i = 0; i + 1 < count; ++i)
    files["Resources/T/" + std::to_string(i) + ".json"] =
        "{\"children\": [{\"template\": \"T/" + std::to_string(i + 1) + "\"}]}";
  files["Resources/T/" + std::to_string(count - 1) + ".json"] = R"({"name": "Leaf"})";
  return files;
}

struct DepthCase {
  const char* name;
  std::map<std::string, std::string> files;
  const char* load;
  // Also tells the test which way to check: above 0 the load must succeed without a line, and
  // `line` is then not read.
  int height;        // of the template loaded; 0 when it cannot be used
  const char* line;  // the first line logged
};
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

class DeepTemplates : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DeepTemplates, PastTheLimitAreEmptyEntriesWithALine) {
  const DepthCase& c = GetParam();
  TempContent content(c.files);
  const GameObject* loaded = nullptr;
  std::vector<std::string> lines = Quietly([&] { loaded = Resources::LoadTemplate(c.load); });
  if (c.height > 0) {
    ASSERT_NE(loaded, nullptr) << ::testing::PrintToString(lines);
    EXPECT_EQ(Height(loaded), c.height);
    EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
    // A copy of it is a whole tree as well.
    ObjectTree copy = CopyTree(loaded);
    // Every tree in the sound cases has one child per object, so the number of objects equals the
    // height.
    EXPECT_EQ(copy.objects.size(), static_cast<size_t>(c.height));
    return;
  }
  EXPECT_EQ(loaded, nullptr);
  ASSERT_FALSE(lines.empty());
  // Looks for a part of the line only, as some cases give just its beginning.
  EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
}

// Two limits are at work. The text may nest 128 levels: 64 objects in one file need 64 braces and
// 63 list brackets, 127 together, and still pass. The tree may nest 64 objects: of 70 stacked
// templates, T/6 is 70 - 6 = 64 high and just fits, so T/5, which would add one more, is the first
// to be refused and is the one named. The brackets in the last case sit in a field's value and
// fall under the limit on the text.
INSTANTIATE_TEST_SUITE_P(
    Trees, DeepTemplates,
    ::testing::Values(
        DepthCase{"TwentyThousandChildrenInOneFile",
                  {{"Resources/T/Deep.json", NestedChildren(20000)}},
                  "T/Deep", 0, "Resources/T/Deep.json: nested deeper than 128 levels at line 1"},
        DepthCase{"SixtyFourChildrenInOneFile", {{"Resources/T/Deep.json", NestedChildren(64)}}, "T/Deep", 64, nullptr},
        DepthCase{"SeventyTemplatesInsideEachOther", StackedTemplates(70), "T/0", 0,
                  "Resources/T/5.json: object 'GameObject', object 'GameObject', field 'template': objects nested "
                  "deeper than 64 levels "
                  "with the copy of 'T/6'"},
        DepthCase{"SixtyFourTemplatesInsideEachOther", StackedTemplates(64), "T/0", 64, nullptr},
        DepthCase{"ADeepComponentValue",
                  {{"Resources/T/Deep.json",
                    R"({"components": [{"type": "FaultsSpawner", "prefab": )" + std::string(5000, '[') +
                        std::string(5000, ']') + "}]}"}},
                  "T/Deep", 0, "Resources/T/Deep.json: nested deeper than 128 levels"}),
    [](const ::testing::TestParamInfo<DepthCase>& info) { return std::string(info.param.name); });

// ---- templates that copy each other over and over ------------------------------------------------

// Eight tiny templates, each with ten copies of the one before: a few hundred bytes asking for
// ten million objects. Every copy counts against the one limit of a tree.
TEST(TemplateFanOut, IsRefusedAtTheObjectLimitWithALineNamingTheFile) {
  std::map<std::string, std::string> files{{"Resources/T/L0.json", R"({"name": "Leaf"})"}};
  for (int level = 1; level <= 8; ++level) {
    std::string children;
    // Builds ten children separated by commas, each a copy of the template one level below.
    for (int i = 0; i < 10; ++i) children += std::string(i ? ", " : "") + R"({"template": "T/L)" + std::to_string(level - 1) + "\"}";
    files["Resources/T/L" + std::to_string(level) + ".json"] = R"({"name": "Fan", "children": [)" + children + "]}";
  }
  TempContent content(files);

  const GameObject* four = nullptr;
  std::vector<std::string> lines = Quietly([&] { four = Resources::LoadTemplate("T/L4"); });
  ASSERT_NE(four, nullptr) << "11111 objects are within the limit";
  // Each level is one root and ten copies of the level below: 1, 11, 111, 1111 and then 11111
  // objects for L4.
  EXPECT_EQ(Resources::ObjectCount(four), 11111);
  EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);

  const GameObject* eight = nullptr;
  lines = Quietly([&] { eight = Resources::LoadTemplate("T/L8"); });
  EXPECT_EQ(eight, nullptr);
  ASSERT_FALSE(lines.empty());
  // L8 was asked for, but the first line names L5: with ten copies of L4 it would hold 1 + 10 x
  // 11111 = 111111 objects, the first level to pass the limit.
  EXPECT_EQ(lines[0], "Resources/T/L5.json: object 'Fan', object 'GameObject', field 'template': more than 100000 "
                      "objects with the copy of 'T/L4'");
}

}  // namespace
}  // namespace bb::test
