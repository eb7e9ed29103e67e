// The three stores of the player's data (preferences, settings, leaderboard) share one way of
// treating what they find: each case here runs against every store.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/platform/local_social_service.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/settings_store.h"
#include "tests/engine/platform/temp_dir.h"

namespace bb {
namespace {

using bb::testing::ReadBytes;
using bb::testing::TempDir;
using bb::testing::WriteBytes;
namespace fs = std::filesystem;

// One store, driven the same way whatever it keeps.
struct DataStore {
  // The name becomes part of the test's name, so it may hold only letters and digits.
  const char* name;
  const char* file;
  // Returns false when the store will run without saving. The tests go on to call change and
  // flushAndClose after that, so both must work on a store that did not open.
  std::function<bool(const std::string& path)> open;
  std::function<void(int value)> change;  // a change that is written at the next flush
  // The stores live as long as the process and are shared by all the tests, so each test ends its
  // use of a store with this call before the next open.
  std::function<void()> flushAndClose;
};
// The test framework finds this overload by its argument's type; without it a failing case would
// print the struct as raw bytes.
void PrintTo(const DataStore& s, std::ostream* os) { *os << s.name; }

// One board serves all the leaderboard entries. It is allocated and never deleted, so no
// destructor runs on it at exit.
LocalSocialService& Board() {
  static LocalSocialService* board = new LocalSocialService();
  return *board;
}

const DataStore kStores[] = {
    {"Preferences", "prefs.json", [](const std::string& p) { return PlayerPrefs::Open(p); },
     [](int v) { PlayerPrefs::SetInt("Coin", v); },
     [] {
       PlayerPrefs::Flush();
       PlayerPrefs::Close();
     }},
    {"Settings", "settings.json", [](const std::string& p) { return SettingsStore::Open(p); },
     [](int v) {
       // Set takes a whole Settings value, so the current one is read first and only the volume is
       // altered.
       Settings s = SettingsStore::Get();
       s.musicVolume = v;
       SettingsStore::Set(s);
     },
     [] {
       SettingsStore::Flush();
       SettingsStore::Close();
     }},
    {"Leaderboard", "leaderboard.json",
     [](const std::string& p) {
       // The result is that of Open alone. Authentication is asked for either way, so a board that
       // runs unsaved goes through the same calls.
       bool opened = Board().Open(p);
       Board().Authenticate(nullptr);
       return opened;
     },
     [](int v) { Board().ReportScore("brickbound.best", v, nullptr); }, [] { Board().Reset(); }},
};

// Directory order is unspecified, so the names are sorted to be comparable. A link is listed under
// its own name and not followed.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class DataFiles : public ::testing::TestWithParam<DataStore> {
 protected:
  void SetUp() override {
    // The tests provoke warnings on purpose: they are kept off the output and captured, so that
    // their wording can be checked.
    Log::SetQuiet(true);
    Log::BeginCapture();
  }
  void TearDown() override {
    // A test may already have ended the capture to read its lines, in which case this is a second
    // call.
    Log::EndCapture();
    Log::SetQuiet(false);
  }
  // The folder must be declared before the path, since members are initialised in that order and
  // the path is built from it.
  TempDir _dir;
  std::string _path = _dir / GetParam().file;
};

TEST_P(DataFiles, ALinkToAFolderIsNeverRenamedAndTheStoreRunsUnsaved) {
  const DataStore& s = GetParam();
  TempDir documents;
  WriteBytes(documents / "letter.txt", "dear");
  fs::create_symlink(documents.path(), _path);

  EXPECT_FALSE(s.open(_path));
  s.change(7);
  s.flushAndClose();

  EXPECT_TRUE(fs::is_symlink(_path));
  EXPECT_EQ(fs::read_symlink(_path), documents.path());
  EXPECT_EQ(Entries(documents.path()), std::vector<std::string>{"letter.txt"}) << "the folder is left as it is";
  EXPECT_EQ(Entries(_dir.path()), std::vector<std::string>{s.file}) << "nothing set aside or written";
  EXPECT_TRUE(fs::is_directory(documents.path())) << "the link's target keeps its name";
  // Exactly one line is expected, so changing and flushing an unsaved store must not add warnings
  // of their own.
  std::vector<std::string> lines = Log::EndCapture();
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_NE(lines[0].find("it is a folder"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("running without saving"), std::string::npos) << lines[0];
}

// A file the game may not read is not a damaged file: it stays, nothing is written over it.
TEST_P(DataFiles, AFileItMayNotReadIsLeftAloneAndTheStoreRunsUnsaved) {
  const DataStore& s = GetParam();
  WriteBytes(_path, "{}");
  ASSERT_EQ(::chmod(_path.c_str(), 0), 0);
  // Root reads every file: the check then runs as nobody, in a child of its own.
  const bool asRoot = ::geteuid() == 0;
  if (asRoot) {
    // The folder is opened to everyone so that nobody can enter it and even write there. The
    // file's own mode is then the only thing in the way.
    ASSERT_EQ(::chmod(_dir.path().c_str(), 0777), 0);
  }
  // When the tests do not run as root nothing is forked: child is simply 0, and the branch below
  // runs in this very process.
  pid_t child = asRoot ? ::fork() : 0;
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to change first, because a process that has given up root may no longer change
    // it.
    if (asRoot && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    const bool opened = s.open(_path);
    s.change(9);
    s.flushAndClose();
    const bool logged = Log::Captured("cannot open it: Permission denied") && Log::Captured("running without saving");
    // Failed expectations in a child would be lost to the parent, so the outcome travels as the
    // exit code. Leaving through _exit also skips the destructors and exit handlers copied from
    // the parent.
    if (asRoot) ::_exit(opened ? 1 : !logged ? 2 : 0);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(logged);
  } else {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code to read, so that case is ruled out first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: it opened; 2: it did not say why; 3: cannot become nobody";
  }
  ::chmod(_path.c_str(), 0600);
  EXPECT_EQ(ReadBytes(_path), "{}");
  EXPECT_EQ(Entries(_dir.path()), std::vector<std::string>{s.file}) << "nothing set aside or written";
}

// Another copy of the game holds the folder: this one reads what is there and saves nothing.
TEST_P(DataFiles, ASecondCopyOfTheGameRunsWithoutSavingAndSaysSo) {
  const DataStore& s = GetParam();
  ASSERT_TRUE(s.open(_path));
  s.change(3);
  s.flushAndClose();
  const std::string saved = ReadBytes(_path);

  int other = ::open(_dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(other, 0);
  // A lock belongs to one opening of the folder, so this descriptor stands in for another process.
  // LOCK_NB makes a lock still held after flushAndClose fail the test here instead of hanging it.
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  EXPECT_FALSE(s.open(_path));
  s.change(4);
  s.flushAndClose();
  EXPECT_EQ(ReadBytes(_path), saved) << "the other copy's file is untouched";
  EXPECT_TRUE(Log::Captured("Another copy of the game is using the data folder " + _dir.path() +
                            "; this copy runs WITHOUT SAVING"));
  ::close(other);

  ASSERT_TRUE(s.open(_path)) << "once the other copy has gone, this one saves again";
  s.change(5);
  s.flushAndClose();
  // The last value saved was 3 and the change to 4 was not kept, so writing 5 must alter the
  // bytes.
  EXPECT_NE(ReadBytes(_path), saved);
}

// A link planted where an old version put its temporary is never written through.
TEST_P(DataFiles, APlantedLinkAtATemporaryNameIsNeverFollowed) {
  const DataStore& s = GetParam();
  TempDir elsewhere;
  const std::string victim = elsewhere / "victim.txt";
  WriteBytes(victim, "precious");
  // Both the older name pattern and the current one are planted, with this process's own id,
  // because the store runs in this process.
  for (const std::string& name : {_path + ".tmp." + std::to_string(::getpid()), TemporaryFileFor(_path, ::getpid())})
    fs::create_symlink(victim, name);

  ASSERT_TRUE(s.open(_path));
  s.change(6);
  s.flushAndClose();

  EXPECT_EQ(ReadBytes(victim), "precious");
  // The status is taken without following links, so a link left at the store's path would not pass
  // for a file.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(_path))) << "the store was written";
}

INSTANTIATE_TEST_SUITE_P(Stores, DataFiles, ::testing::ValuesIn(kStores),
                         [](const ::testing::TestParamInfo<DataStore>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bb
