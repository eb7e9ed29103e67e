/*
 * Tests a static store of integer values under string keys that is kept in a JSON file. The
 * fixture opens the store on a path in a temporary folder and closes it again, and the tests then
 * compare three views of the same data: what the getters return, what the file holds after Flush,
 * and what was logged during a capture. Because the store is shared process-wide, a test that
 * opens another path or uses no fixture has to leave it closed or let TearDown close it. Loading
 * is tested by writing bytes to the path by hand and reopening.
 */
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "tests/engine/platform/temp_dir.h"
#include "tests/support/scoped_env.h"

namespace bb {
namespace {

using bb::testing::ReadBytes;
using bb::testing::TempDir;
using bb::testing::WriteBytes;

// Every test gets its own prefs file in a fresh folder; the store is detached again afterwards so
// no later test writes into a removed folder.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  // No file exists at this point, so a missing file has to count as a successful open with an
  // empty store.
  void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(_path)); }
  void TearDown() override {
    PlayerPrefs::Close();
    // Ends a capture that a failed ASSERT may have left running, so it cannot swallow the log
    // lines of a later test.
    Log::EndCapture();
  }

  // Reopens the store from its file, as the next start of the game would.
  bool Reopen() {
    // The result is that of Open: false means the file was damaged, yet the store is open and
    // usable afterwards.
    PlayerPrefs::Close();
    return PlayerPrefs::Open(_path);
  }

  // Reads the disk and not the store, so unflushed changes do not show. Malformed JSON makes parse
  // throw, which fails the test.
  nlohmann::json FileContents() const { return nlohmann::json::parse(ReadBytes(_path)); }

  std::vector<std::string> FilesAside() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(_dir.path())) {
      std::string name = entry.path().filename().string();
      // With a start position of 0, rfind can match at the beginning alone, which makes this a
      // prefix test. The rest of the name varies from copy to copy.
      if (name.rfind("prefs.json.corrupt-", 0) == 0) found.push_back(entry.path().string());
    }
    // Directory order is unspecified, so sorting gives a repeatable result.
    std::sort(found.begin(), found.end());
    return found;
  }

  static bool LoggedLineWith(const std::vector<std::string>& lines, const std::string& a,
                             const std::string& b) {
    // Both fragments have to be in the same line; finding them in two different lines does not
    // count.
    for (const auto& line : lines)
      if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    return false;
  }

  // Must stay declared before _path, whose initialiser uses it.
  TempDir _dir;
  std::string _path = _dir / "prefs.json";
};

TEST_F(PlayerPrefsTest, AbsentKeyReadsZeroOrTheDefaultAndIsNotPresent) {
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Coin", 7), 7);
  EXPECT_FALSE(PlayerPrefs::HasKey("PolicyAccepted"));

  // A stored 0 is a present key, and it wins over the default.
  PlayerPrefs::SetInt("Coin", 0);
  EXPECT_TRUE(PlayerPrefs::HasKey("Coin"));
  EXPECT_EQ(PlayerPrefs::GetInt("Coin", 7), 0);
  EXPECT_EQ(PlayerPrefs::filePath(), _path);
}

TEST_F(PlayerPrefsTest, ValuesSurviveAReopenIncludingTheExtremes) {
  const std::vector<std::pair<std::string, int>> values = {
      {"Coin", 250}, {"Life", 3},        {"Star12", 1},    {"Negative", -1},
      {"Zero", 0},   {"Max", INT_MAX},   {"Min", INT_MIN}, {"Key with spaces ~!", 42},
  };
  for (const auto& [key, value] : values) PlayerPrefs::SetInt(key, value);
  PlayerPrefs::SetInt("Coin", 300);  // the last write wins
  PlayerPrefs::Flush();

  // Looks at the file before reopening, so a mistake in writing can be told from one in reading.
  nlohmann::json file = FileContents();
  ASSERT_TRUE(file.is_object());
  EXPECT_EQ(file["Min"], INT_MIN);
  EXPECT_EQ(file["Coin"], 300);

  ASSERT_TRUE(Reopen());
  for (const auto& [key, value] : values) {
    EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    // The fallback 99 is not among the stored values, so a lost key cannot pass as a correct read.
    EXPECT_EQ(PlayerPrefs::GetInt(key, 99), key == "Coin" ? 300 : value) << key;
  }
}

TEST_F(PlayerPrefsTest, FlushWritesOnlyWhenSomethingChanged) {
  PlayerPrefs::SetInt("Sound", 1);
  PlayerPrefs::Flush();
  struct stat first {};
  ASSERT_EQ(::stat(_path.c_str(), &first), 0);

  // Every write replaces the file with a new one, so an untouched inode means no write happened.
  PlayerPrefs::Flush();
  // Storing the value that is already held must not mark the store as changed.
  PlayerPrefs::SetInt("Sound", 1);
  PlayerPrefs::Flush();
  struct stat same {};
  ASSERT_EQ(::stat(_path.c_str(), &same), 0);
  EXPECT_EQ(same.st_ino, first.st_ino);

  PlayerPrefs::SetInt("Sound", 0);
  PlayerPrefs::Flush();
  struct stat changed {};
  ASSERT_EQ(::stat(_path.c_str(), &changed), 0);
  EXPECT_NE(changed.st_ino, first.st_ino);
  EXPECT_EQ(FileContents()["Sound"], 0);
  // The temporary's name is built from the target path and the process id, so this process can
  // work out which name to look for.
  const std::string temporary = std::filesystem::path(TemporaryFileFor(_path, ::getpid())).filename().string();
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(_path).parent_path()))
    EXPECT_NE(entry.path().filename().string().rfind(temporary, 0), 0u) << "a temporary is left: " << entry.path();
}

TEST_F(PlayerPrefsTest, PendingChangesAreWrittenBeforeAnotherFileIsOpened) {
  PlayerPrefs::SetInt("Level", 5);
  const std::string other = _dir / "other.json";
  ASSERT_TRUE(PlayerPrefs::Open(other));
  EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
  // No Flush was called: opening the other file had to save Level first. _path still names the old
  // file.
  EXPECT_EQ(FileContents()["Level"], 5);
}

TEST_F(PlayerPrefsTest, DeleteAllEmptiesTheStoreAndTheFile) {
  PlayerPrefs::SetInt("Coin", 10);
  PlayerPrefs::Flush();
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
  PlayerPrefs::Flush();
  // The cleared store is saved as an empty JSON object, which can be parsed again on the next
  // start.
  EXPECT_EQ(FileContents(), nlohmann::json::object());
}

TEST_F(PlayerPrefsTest, MissingFoldersAreCreated) {
  const std::string nested = _dir / "a/b/prefs.json";
  ASSERT_TRUE(PlayerPrefs::Open(nested));
  PlayerPrefs::SetInt("Rate", 1);
  PlayerPrefs::Flush();
  EXPECT_EQ(nlohmann::json::parse(ReadBytes(nested))["Rate"], 1);
}

TEST_F(PlayerPrefsTest, KeysThatAreNotPlainAsciiAreRejectedWithALogLine) {
  // The length 7 keeps the NUL inside the key. Without it the string would end at the NUL and
  // become the acceptable key "Nul".
  const std::vector<std::string> badKeys = {
      "", "Coin\n", "Tab\tKey", std::string("Nul\0Key", 7), "Caf\xC3\xA9", "\x7F", "\xFF",
  };
  for (const auto& key : badKeys) {
    // A fresh capture for each key, so a line logged for an earlier key cannot satisfy the check
    // for this one.
    Log::BeginCapture();
    PlayerPrefs::SetInt(key, 5);
    EXPECT_EQ(PlayerPrefs::GetInt(key, 3), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey(key));
    std::vector<std::string> lines = Log::EndCapture();
    EXPECT_TRUE(LoggedLineWith(lines, "rejected key", "plain printable ASCII")) << key;
  }
  PlayerPrefs::SetInt("Coin", 1);
  PlayerPrefs::Flush();
  // One entry, Coin, proves that none of the rejected keys reached the file.
  EXPECT_EQ(FileContents().size(), 1u);
}

TEST_F(PlayerPrefsTest, OutOfRangeAndNonIntegerValuesReadAsZeroAndKeepTheOthers) {
  // Big is INT_MAX + 1 and Small is INT_MIN - 1, the nearest values that do not fit. Whole is
  // written as 2.0, which JSON parsing yields as a float, so it counts as a non-integer despite
  // its whole value.
  WriteBytes(_path, R"({"Coin": 25, "Big": 2147483648, "Small": -2147483649, "Huge": 1e30,
      "Float": 1.5, "Whole": 2.0, "Text": "12", "Bool": true, "Null": null, "List": [1],
      "Object": {"a": 1}, "Star3": 3})");
  Log::BeginCapture();
  ASSERT_TRUE(Reopen());
  std::vector<std::string> lines = Log::EndCapture();

  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 25);
  EXPECT_EQ(PlayerPrefs::GetInt("Star3"), 3);
  for (const char* key :
       {"Big", "Small", "Huge", "Float", "Whole", "Text", "Bool", "Null", "List", "Object"}) {
    // The key is in the file with an unusable value, so it reads 0 and not the fallback 9, which
    // is for absent keys.
    EXPECT_EQ(PlayerPrefs::GetInt(key, 9), 0) << key;
    EXPECT_TRUE(LoggedLineWith(lines, std::string("\"") + key + "\"", _path))
        << "no log line naming key " << key << " and the file";
  }
  // Unusable values do not make the whole file damaged, so nothing is set aside.
  EXPECT_TRUE(FilesAside().empty());
}

TEST_F(PlayerPrefsTest, KeysInTheFileThatAreNotPlainAsciiAreSkippedWithALogLine) {
  // The doubled backslash leaves a JSON escape in the file, so the parsed key contains a real line
  // break.
  WriteBytes(_path, "{\"Coin\": 4, \"Caf\xC3\xA9\": 1, \"Line\\nBreak\": 2}");
  Log::BeginCapture();
  ASSERT_TRUE(Reopen());
  std::vector<std::string> lines = Log::EndCapture();
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 4);
  // The log spells such bytes as hex escapes, with a literal backslash, so a line break in a key
  // cannot split the log line.
  EXPECT_TRUE(LoggedLineWith(lines, "Caf\\xC3\\xA9", _path));
  EXPECT_TRUE(LoggedLineWith(lines, "Line\\x0ABreak", _path));

  // The store cannot use them, but they stay in the file.
  PlayerPrefs::SetInt("Coin", 5);
  PlayerPrefs::Flush();
  nlohmann::json file = FileContents();
  EXPECT_EQ(file["Coin"], 5);
  EXPECT_EQ(file["Caf\xC3\xA9"], 1);
  EXPECT_EQ(file["Line\nBreak"], 2);
}

TEST_F(PlayerPrefsTest, ADamagedFileIsSetAsideWithItsBytesAndTheStoreStartsEmpty) {
  const std::vector<std::string> damaged = {
      "not json at all", "{\"Coin\": 5", "[1, 2, 3]", "42", "\"Coin\"", "", "\xFF\xFE\x00garbage",
      "{\"Coin\": 5} trailing",
  };
  for (const auto& bytes : damaged) {
    // A folder per case, so the listing below holds nothing but what this case left behind.
    TempDir dir;
    const std::string path = dir / "prefs.json";
    WriteBytes(path, bytes);
    Log::BeginCapture();
    EXPECT_FALSE(PlayerPrefs::Open(path)) << bytes;
    std::vector<std::string> lines = Log::EndCapture();

    EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
    EXPECT_TRUE(LoggedLineWith(lines, path, "damaged")) << bytes;
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      aside.push_back(entry.path());
    // Exactly one file means the damaged one was moved, not copied: nothing remains at the
    // original path until the next save.
    ASSERT_EQ(aside.size(), 1u) << bytes;
    EXPECT_EQ(aside[0].rfind(path + ".corrupt-", 0), 0u) << aside[0];
    EXPECT_EQ(ReadBytes(aside[0]), bytes);
    EXPECT_TRUE(LoggedLineWith(lines, path, aside[0]));

    // The fresh store saves normally next to the kept copy.
    PlayerPrefs::SetInt("Coin", 1);
    PlayerPrefs::Flush();
    EXPECT_EQ(nlohmann::json::parse(ReadBytes(path))["Coin"], 1);
    EXPECT_EQ(ReadBytes(aside[0]), bytes);
    // Detaches the store before dir goes out of scope at the end of this pass.
    PlayerPrefs::Close();
  }
}

TEST_F(PlayerPrefsTest, ASecondDamagedFileNeverReplacesTheFirstCopy) {
  WriteBytes(_path, "first damage");
  EXPECT_FALSE(Reopen());
  WriteBytes(_path, "second damage");
  EXPECT_FALSE(Reopen());
  std::vector<std::string> aside = FilesAside();
  ASSERT_EQ(aside.size(), 2u);
  // Compared by sorted contents, because the order of the names need not follow the order in which
  // the copies were made.
  std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(PlayerPrefsTest, TemporariesOfDeadWritersAreRemovedAndLiveOnesKept) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // _exit leaves without running the parent's exit handlers or flushing its buffered output a
  // second time.
  if (child == 0) ::_exit(0);
  // Waiting reaps the child. Until then it would linger as a zombie whose process id still exists,
  // and would not count as dead.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);

  const std::string dead = TemporaryFileFor(_path, child);
  const std::string alive = TemporaryFileFor(_path, 1);  // init always runs
  WriteBytes(dead, "{\"Coin\": 1");
  WriteBytes(alive, "{}");
  WriteBytes(_path, "{\"Coin\": 8}");
  ASSERT_TRUE(Reopen());
  // 8 comes from the real file; the half-written temporary holding 1 must not be taken for it.
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 8);
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_TRUE(std::filesystem::exists(alive));
}

TEST(PlayerPrefsUnopened, AStoreWithoutAFileKeepsValuesInMemoryOnly) {
  // There is no fixture here, so the test itself detaches the store from whatever ran before.
  PlayerPrefs::Close();
  PlayerPrefs::SetInt("Coin", 3);
  PlayerPrefs::Flush();
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 3);
  EXPECT_TRUE(PlayerPrefs::filePath().empty());
  // Closing also drops the values held in memory, so Coin does not leak into later tests.
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
}

TEST(PlayerPrefsDefaultPath, IsPrefsJsonInTheGamesUserFolder) {
  // Point the per-user data folder into a temporary one so the test leaves the home folder alone.
  TempDir home;
  struct Case {
    const char* name;
    std::optional<std::string> xdgDataHome;
    std::string folder;
  };
  // An empty XDG_DATA_HOME counts as unset, as the base directory rules say: not "/brickbound".
  const Case cases[] = {
      {"Given", home.path() + "/data", home.path() + "/data/brickbound/brickbound"},
      {"Empty", std::string(), home.path() + "/.local/share/brickbound/brickbound"},
      {"Unset", std::nullopt, home.path() + "/.local/share/brickbound/brickbound"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScopedEnv homeEnv("HOME", home.path());
    test::ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    Application::SetPersistentDataPath("");
    const std::string path = DefaultPrefsPath();
    Application::SetPersistentDataPath("");
    EXPECT_EQ(path, c.folder + "/prefs.json");
    // Asking for the path also creates its folder. The second and third case share one folder, so
    // the second is the one that shows it being created there.
    EXPECT_TRUE(std::filesystem::is_directory(c.folder));
  }
}

}  // namespace
}  // namespace bb
