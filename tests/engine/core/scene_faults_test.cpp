// A scene file that cannot be read whole is not loaded: the current scene stays, and the line
// names the scene and what is wrong (the game's start then fails instead of running empty).
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/log.h"
#include "tests/engine/core/temp_content.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

// One scene file, the template files it may refer to, and the expected outcome.
struct SceneCase {
  const char* name;
  std::string scene;
  const char* fragment;  // in a line naming Scenes/Bad.json; null for a scene that loads
  // Maps a path in the content folder to the file's text; empty for scenes that use no template.
  std::map<std::string, std::string> templates = {};
};
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

// RuntimeTest is already a gtest Test, so the case is added through WithParamInterface.
class BadScene : public RuntimeTest, public ::testing::WithParamInterface<SceneCase> {};

// Writes the case's files to a temporary content folder and loads the scene over a running one
// that holds "Stay". A refused load has to leave that very object in place, add nothing of its own
// and log the reason.
TEST_P(BadScene, IsNotLoadedAndTheCurrentSceneStays) {
  const SceneCase& c = GetParam();
  std::map<std::string, std::string> files = c.templates;
  files["Scenes/Bad.json"] = c.scene;
  TempContent content(files);
  GameObject* stay = GameObject::Create("Stay");

  Log::SetQuiet(true);
  Log::BeginCapture();
  bool loaded = SceneManager::LoadSceneNow("Bad");
  std::vector<std::string> lines = Log::EndCapture();
  Log::SetQuiet(false);

  // The case that loads must also do so silently, so a stray warning about a sound file fails the
  // test.
  if (!c.fragment) {
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Bad");
    return;
  }
  EXPECT_FALSE(loaded);
  EXPECT_EQ(GameObject::Find("Stay"), stay);
  // Many of the broken scenes list a valid "Good" before the faulty entry. A loader that created
  // objects as it read would leave it behind, so its absence shows that the fault was found before
  // anything was kept.
  EXPECT_EQ(GameObject::Find("Good"), nullptr) << "no half of a scene";
  bool named = false;
  // Path and reason must stand in the same line; a reason logged apart from the file it concerns
  // does not count.
  for (const auto& line : lines)
    named = named || (line.find("Scenes/Bad.json") != std::string::npos && line.find(c.fragment) != std::string::npos);
  EXPECT_TRUE(named) << ::testing::PrintToString(lines);
}

// Builds a chain of count templates, T/0 to T/(count - 1), where each has the next as its child
// and the last is a plain "Leaf". Stacked(3) gives T/0 holding T/1 holding T/2, so a copy of T/0
// is three levels deep. The count must be at least 1, since the leaf is written to index count -
// 1.
std::map<std::string, std::string> Stacked(int count) {
  std::map<std::string, std::string> files;
  for (int i = 0; i + 1 < count; ++i)
    files["Resources/T/" + std::to_string(i) + ".json"] =
        "{\"children\": [{\"template\": \"T/" + std::to_string(i + 1) + "\"}]}";
  files["Resources/T/" + std::to_string(count - 1) + ".json"] = R"({"name": "Leaf"})";
  return files;
}

// The last two rows sit on either side of the 64-level limit, which counts the scene's own objects
// together with the template's: Holder plus Stacked(64) makes 65 levels and is refused, while
// Holder plus Stacked(63) makes exactly 64 and loads. A template that names itself is reported
// like a missing one, instead of being expanded without end. Faults in nested objects are expected
// with the path of object names leading to them.
INSTANTIATE_TEST_SUITE_P(
    Files, BadScene,
    ::testing::Values(
        SceneCase{"ObjectsNotAList", R"({"objects": 5})", "a scene is an object with an \"objects\" list"},
        SceneCase{"NotAnObject", R"([{"name": "Good"}])", "a scene is an object with an \"objects\" list"},
        SceneCase{"NotJson", R"({"objects": [)", "not valid JSON"},
        SceneCase{"UnknownComponentOnTheRoot",
                  R"({"objects": [{"name": "Good"}, {"name": "Root", "components": [{"type": "NoSuchThing"}]}]})",
                  "object 'Root', component 'NoSuchThing': unknown component type"},
        SceneCase{"WrongKindDeepInside",
                  R"({"objects": [{"name": "Good"}, {"name": "Root", "children": [{"name": "Kid", "active": 1}]}]})",
                  "object 'Root', object 'Kid', field 'active': expected true or false"},
        SceneCase{"NameNotAString", R"({"objects": [{"name": "Good"}, {"name": 5}]})",
                  "field 'name': expected a string"},
        SceneCase{"EntryNotAnObject", R"({"objects": [{"name": "Good"}, 5]})", "an object entry must be a JSON object"},
        SceneCase{"MissingTemplate", R"({"objects": [{"name": "Good"}, {"template": "T/Nowhere"}]})",
                  "no template at 'T/Nowhere'"},
        SceneCase{"CyclicTemplate", R"({"objects": [{"name": "Good"}, {"name": "Uses", "template": "T/A"}]})",
                  "no template at 'T/A'", {{"Resources/T/A.json", R"({"template": "T/A"})"}}},
        SceneCase{"TemplateTooDeepUnderAParent",
                  R"({"objects": [{"name": "Good"}, {"name": "Holder", "children": [{"template": "T/0"}]}]})",
                  "objects nested deeper than 64 levels with the copy of 'T/0'", Stacked(64)},
        SceneCase{"Whole", R"({"objects": [{"name": "Good"}, {"name": "Holder", "children": [{"template": "T/0"}]}]})",
                  nullptr, Stacked(63)}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bb::test
