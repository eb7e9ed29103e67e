/*
 * Tests the JSON text parse on its own, then through nine loaders that are each given the same
 * five bad texts. In the second half a `Reader` writes the text where its loader looks, runs the
 * loader and reports whether it refused, while the fixture captures the log so the test can count
 * the lines naming both file and fault. The loaders and the log work largely through static calls
 * whose state outlives a case, so readers close the stores they open and the fixture resets the
 * rest.
 */
#include "engine/platform/json_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/input/devices/bindings_file.h"
#include "engine/platform/application.h"
#include "engine/platform/local_social_service.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/settings_store.h"
#include "tests/engine/platform/temp_dir.h"

namespace bb {
namespace {

using bb::testing::TempDir;
using bb::testing::WriteBytes;

// Repeats `open` and `close` around `inner`, so depth 2 with brackets and "1" gives "[[1]]". It
// loops rather than recurses, which lets the tests ask for 100000 levels without using up their
// own stack.
std::string Nested(int depth, const std::string& open, const std::string& close, const std::string& inner) {
  std::string text;
  text.reserve(static_cast<size_t>(depth) * (open.size() + close.size()) + inner.size());
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// ---- the parse itself ----------------------------------------------------------------------------

struct ParseCase {
  const char* name;
  std::string text;
  const char* error;  // a fragment of the error, or null when the text parses
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseJson : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseJson, RefusesWhatLaterCodeCannotHoldOrWalkAndNamesIt) {
  const ParseCase& c = GetParam();
  // Starts as a number so that the null check below shows a refusal resets the value, not just
  // that it was never written.
  nlohmann::json value = 1;
  std::string error;
  bool ok = ParseJsonText(c.text, value, &error);
  if (!c.error) {
    EXPECT_TRUE(ok) << error;
    // For a text that parses, only acceptance is checked, not the resulting value.
    return;
  }
  EXPECT_FALSE(ok);
  EXPECT_TRUE(value.is_null());
  EXPECT_NE(error.find(c.error), std::string::npos) << error;
  // One printable line: it goes straight into the log.
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  // The same refusal is expected for the type that keeps keys in insertion order; only the result
  // is checked here, not the message.
  nlohmann::ordered_json ordered;
  EXPECT_FALSE(ParseJsonText(c.text, ordered, &error)) << "the ordered form reads the same way";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseJson,
    ::testing::Values(
        ParseCase{"HugeNumber", R"({"Coin": 1e400})", "number too large to read: '1e400'"},
        ParseCase{"HugeNegativeNumber", R"({"Coin": -1e400})", "number too large to read"},
        ParseCase{"HugeNumberInAList", R"([1, 2, 1e999])", "number too large to read"},
        ParseCase{"DeepLists", Nested(100000, "[", "]", ""), "nested deeper than 128 levels at line 1"},
        ParseCase{"DeepObjects", Nested(100000, "{\"a\":", "}", "1"), "nested deeper than 128 levels"},
        ParseCase{"DeepAndUnclosed", std::string(100000, '['), "nested deeper than 128 levels"},
        ParseCase{"DeepOnALaterLine", "{\n\"a\": 1,\n\"b\": " + Nested(200, "[", "]", "") + "}",
                  "nested deeper than 128 levels at line 3"},
        ParseCase{"JustDeepEnough", Nested(128, "[", "]", ""), nullptr},
        ParseCase{"BracketsInsideStrings", "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]",
                  nullptr},
        ParseCase{"NotJson", "{\"Coin\": 5", "not valid JSON: parse error"},
        ParseCase{"Empty", "", "not valid JSON"},
        ParseCase{"StrayBytes", "\xFF\xFE{}", "not valid JSON"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// The text holds a raw 0x01 where a value should be. The message may quote it, but only in
// printable ASCII, 0x20 to 0x7e, so it cannot disturb a log line.
TEST(ParseJsonText, ABadByteInTheMessageIsPrintedAsAnEscape) {
  nlohmann::json value;
  std::string error;
  ASSERT_FALSE(ParseJsonText("{\"a\": \x01}", value, &error));
  for (unsigned char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << error;
}

// ---- every reader of the game, given the same hostile files --------------------------------------

// A reader: writes `text` where it reads its file, reads it, and returns the file's path as it
// appears in the log line (empty when the read did not fail).
struct Reader {
  const char* name;
  // The returned path must be spelled as the loader logs it, because the test searches the
  // captured lines for it: the full path for files opened by path, the path relative to the data
  // folder for content.
  std::function<std::string(const TempDir& dir, const std::string& text, bool& failed)> read;
};
void PrintTo(const Reader& r, std::ostream* os) { *os << r.name; }

// `fragment` has to appear in the same log line as the file's path. `text` is a std::string
// because one row carries a NUL inside it.
struct Hostile {
  const char* name;
  std::string text;
  const char* fragment;
};
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

// Makes the temporary folder the data folder and puts `text` in it. Parent folders are created
// first, since a fresh folder has none. Unloading comes before the caller's load, so nothing
// loaded earlier under the same name can answer for the new file.
std::string InContent(const TempDir& dir, const std::string& relative, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(dir / relative).parent_path());
  WriteBytes(dir / relative, text);
  Application::SetDataPath(dir.path());
  Resources::UnloadAll();
  return relative;
}

const Reader kReaders[] = {
    {"Preferences",
     [](const TempDir& dir, const std::string& text, bool& failed) {
       WriteBytes(dir / "prefs.json", text);
       failed = !PlayerPrefs::Open(dir / "prefs.json");
       // Every hostile text has "Coin" or "a" as its top-level key, so this also catches a store
       // that reports failure but kept part of the file. It has to run before Close.
       failed = failed && !PlayerPrefs::HasKey("Coin") && !PlayerPrefs::HasKey("a");
       PlayerPrefs::Close();
       return dir / "prefs.json";
     }},
    {"Settings",
     [](const TempDir& dir, const std::string& text, bool& failed) {
       WriteBytes(dir / "settings.json", text);
       failed = !SettingsStore::Open(dir / "settings.json");
       SettingsStore::Close();
       return dir / "settings.json";
     }},
    {"Leaderboard",
     [](const TempDir& dir, const std::string& text, bool& failed) {
       WriteBytes(dir / "leaderboard.json", text);
       LocalSocialService board;
       failed = !board.Open(dir / "leaderboard.json");
       return dir / "leaderboard.json";
     }},
    {"Bindings",
     [](const TempDir& dir, const std::string& text, bool& failed) {
       WriteBytes(dir / "bindings.json", text);
       Bindings bindings = Bindings::Defaults();
       // Refusing is not enough: the bindings must still equal the defaults, which rules out a
       // file applied halfway.
       failed = !ApplyBindingsFile(dir / "bindings.json", bindings) && bindings == Bindings::Defaults();
       return dir / "bindings.json";
     }},
    {"Template",
     [](const TempDir& dir, const std::string& text, bool& failed) {
       std::string file = InContent(dir, "Resources/T/Bad.json", text);
       // Template names are relative to Resources and carry no extension, so "T/Bad" stands for
       // the file written above.
       failed = Resources::LoadTemplate("T/Bad") == nullptr;
       return file;
     }},
    {"Scene",
     [](const TempDir& dir, const std::string& text, bool& failed) {
       std::string file = InContent(dir, "Scenes/Bad.json", text);
       failed = !SceneManager::LoadSceneNow("Bad");
       return file;
     }},
    {"ProjectSettings",
     [](const TempDir& dir, const std::string& text, bool& failed) {
       WriteBytes(dir / "ProjectSettings.json", text);
       failed = !ProjectSettings::Load(dir / "ProjectSettings.json");
       return dir / "ProjectSettings.json";
     }},
    {"AnimationClip",
     [](const TempDir& dir, const std::string& text, bool& failed) {
       std::string file = InContent(dir, "Animations/Bad.json", text);
       // Unlike templates, clips are looked up from the data folder itself, so the name keeps its
       // "Animations/" part.
       failed = Resources::Load<AnimationClip>("Animations/Bad") == nullptr;
       return file;
     }},
    {"AnimatorController",
     [](const TempDir& dir, const std::string& text, bool& failed) {
       std::string file = InContent(dir, "Animations/BadController.json", text);
       failed = Resources::Load<AnimatorController>("Animations/BadController") == nullptr;
       return file;
     }},
};

const Hostile kHostile[] = {
    {"HugeNumber", R"({"Coin": 1e400})", "number too large to read"},
    {"HugeNegativeNumber", R"({"a": [0, -1e400]})", "number too large to read"},
    {"DeepList", "{\"Coin\": " + Nested(100000, "[", "]", "") + "}", "nested deeper than 128 levels"},
    {"DeepObject", "{\"Coin\": " + Nested(100000, "{\"a\": ", "}", "1") + "}", "nested deeper than 128 levels"},
    // The parser stops at a NUL: what follows would be dropped unread, and lost at the next write.
    {"NulThenGarbage", std::string("{\"Coin\": 1}\n\0garbage", 20), "holds a NUL byte at line 2"},
};

class HostileJson : public ::testing::TestWithParam<std::tuple<Reader, Hostile>> {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::BeginCapture();
  }
  // The body normally ends the capture itself; ending it again covers a case cut short by an
  // exception. The data path must be cleared because it may name the folder of a TempDir local to
  // the body, which is already destroyed by now.
  void TearDown() override {
    Log::EndCapture();
    Log::SetQuiet(false);
    Resources::UnloadAll();
    SceneManager::Reset();
    Application::SetDataPath("");
  }
};

TEST_P(HostileJson, EveryReaderRefusesTheFileWithOneLineNamingItAndWhatIsWrong) {
  const auto& [reader, hostile] = GetParam();
  TempDir dir;
  bool failed = false;
  std::string file = reader.read(dir, hostile.text, failed);
  // Taken before the checks, so the lines counted are those logged while the reader ran.
  std::vector<std::string> lines = Log::EndCapture();
  EXPECT_TRUE(failed) << "the file is not used";
  // Other lines are allowed, but just one may hold both the path and the fault: zero means a
  // silent or vague refusal, two a fault reported twice.
  int naming = 0;
  for (const auto& line : lines)
    if (line.find(file) != std::string::npos && line.find(hostile.fragment) != std::string::npos) ++naming;
  EXPECT_EQ(naming, 1) << ::testing::PrintToString(lines);
}

// Combine pairs every reader with every text, 9 by 5, for 45 cases; a new row in either table is
// picked up without further changes.
INSTANTIATE_TEST_SUITE_P(Readers, HostileJson, ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kHostile)),
                         [](const ::testing::TestParamInfo<std::tuple<Reader, Hostile>>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, so both parts are joined, as in "Scene_DeepList".
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace bb
