// What the preferences do with what they find at their path: things that are not files, links,
// and values they cannot read. Nothing the player stored may be moved, replaced or lost.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "tests/engine/platform/temp_dir.h"

namespace bb {
namespace {

using bb::testing::ReadBytes;
using bb::testing::TempDir;
using bb::testing::WriteBytes;
namespace fs = std::filesystem;

// Names are sorted because a directory iterator gives no fixed order, and callers compare two
// listings for equality.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Matches the prefix only at the start of a name and returns full paths, so a result can go
// straight to ReadBytes.
std::vector<std::string> Named(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& name : Entries(folder))
    if (name.rfind(prefix, 0) == 0) found.push_back(folder + "/" + name);
  return found;
}

// Uses lstat so that a link reports S_IFLNK and not the type of its target. Gives 0 when nothing
// stands at the path.
mode_t TypeOf(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Counts the lines that hold both texts, in either order. A count lets a test demand exactly one
// line, so a repeated message fails as well as a missing one.
int Logged(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
  int n = 0;
  for (const auto& line : lines)
    if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) ++n;
  return n;
}

// The store and the log are shared by the whole process, so both ends of a test reset them. SetUp
// closes the store first in case an earlier test left it open. TearDown closes it while the
// capture still runs, so lines logged by closing are collected too, and before _dir is destroyed.
class PrefsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::Close();
    Log::SetQuiet(true);
    Log::BeginCapture();
  }
  void TearDown() override {
    PlayerPrefs::Close();
    Log::EndCapture();
    Log::SetQuiet(false);
  }
  // Must stay declared before _path, whose initialiser uses it.
  TempDir _dir;
  std::string _path = _dir / "prefs.json";
};

// ---- a path that is not a regular file ------------------------------------------------------------

struct NotAFile {
  const char* name;
  // Puts something at `path`; false when this machine cannot make it (a device node needs root).
  std::function<bool(const TempDir& dir, const std::string& path)> make;
  // Matched as a substring of the line that also holds "cannot use" and the path.
  const char* says;  // what the log line calls it
};
void PrintTo(const NotAFile& c, std::ostream* os) { *os << c.name; }

class PrefsPathNotAFile : public PrefsFiles, public ::testing::WithParamInterface<NotAFile> {};

// Takes a listing and the file type before opening, runs a full open, set, flush and close, then
// compares both. The false from Open means only that nothing will be saved: the store must still
// accept and return values.
TEST_P(PrefsPathNotAFile, IsLeftAsItIsAndTheGameRunsWithoutSaving) {
  const NotAFile& c = GetParam();
  if (!c.make(_dir, _path)) GTEST_SKIP() << "cannot make " << c.name << " here";
  const std::vector<std::string> before = Entries(_dir.path());
  const mode_t type = TypeOf(_path);

  EXPECT_FALSE(PlayerPrefs::Open(_path));
  PlayerPrefs::SetInt("Coin", 5);
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 5) << "the store still works, in memory";
  // A change is pending here, so this is the call that would write over or beside the object if
  // the store had kept the path.
  PlayerPrefs::Flush();
  PlayerPrefs::Close();

  std::vector<std::string> lines = Log::EndCapture();
  EXPECT_EQ(Logged(lines, "cannot use " + _path, c.says), 1) << ::testing::PrintToString(lines);
  EXPECT_EQ(Logged(lines, _path, "running without saving"), 1);
  EXPECT_EQ(Entries(_dir.path()), before) << "nothing set aside, written or left behind";
  // The listing compares names only. A FIFO replaced by a regular file of the same name would pass
  // it, and the type check catches that.
  EXPECT_EQ(TypeOf(_path), type);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrefsPathNotAFile,
    ::testing::Values(
        NotAFile{"Folder",
                 [](const TempDir&, const std::string& path) {
                   fs::create_directories(path);
                   WriteBytes(path + "/keep.txt", "keep");
                   return true;
                 },
                 "a folder"},
        NotAFile{"Fifo", [](const TempDir&, const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; },
                 "a FIFO"},
        NotAFile{"DeviceNode",
                 [](const TempDir&, const std::string& path) {
                   // The null device, as /dev/null is; renaming that away would break the machine.
                   return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
                 },
                 "a device"},
        NotAFile{"Socket",
                 [](const TempDir&, const std::string& path) {
                   int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                   sockaddr_un addr{};
                   addr.sun_family = AF_UNIX;
                   // A path exactly as long as sun_path is refused too, because the zeroed
                   // remainder of the array has to supply the terminating null. Returning false
                   // makes the test skip.
                   if (fd < 0 || path.size() >= sizeof addr.sun_path) return false;
                   path.copy(addr.sun_path, path.size());
                   // The node that bind creates in the file system outlives the descriptor, so the
                   // path still names a socket after the close.
                   bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
                   ::close(fd);
                   return ok;
                 },
                 "a socket"},
        NotAFile{"LinkToAFolder",
                 [](const TempDir& dir, const std::string& path) {
                   fs::create_directories(dir / "saves");
                   // The link itself must survive, since TypeOf sees S_IFLNK, while the log line
                   // names what the link leads to.
                   fs::create_symlink(dir / "saves", path);
                   return true;
                 },
                 "a folder"},
        NotAFile{"LinkLoop",
                 [](const TempDir& dir, const std::string& path) {
                   // The two links name each other, prefs.json to other.json and back, so
                   // following them never reaches a file. Both targets are relative and resolve in
                   // the folder that holds the links.
                   fs::create_symlink("other.json", path);
                   fs::create_symlink("prefs.json", dir / "other.json");
                   return true;
                 },
                 "symbolic links"}),
    [](const ::testing::TestParamInfo<NotAFile>& info) { return std::string(info.param.name); });

// ---- a link ---------------------------------------------------------------------------------------

struct Link {
  const char* name;
  // Makes `path` a link (possibly through others) and returns the file it finally names.
  std::function<std::string(const TempDir& dir, const std::string& path)> make;
  const char* targetText;  // what the target holds at the start; null when it does not exist
};
void PrintTo(const Link& c, std::ostream* os) { *os << c.name; }

class PrefsLink : public PrefsFiles, public ::testing::WithParamInterface<Link> {};

// Opens, changes and flushes through the link, then checks three places: the link, which must keep
// its type and text; the target, which must hold the new value; and both folders, which must hold
// no leftovers. The same body serves intact, missing and damaged targets, with the expectations
// worked out from targetText.
TEST_P(PrefsLink, IsReadAndWrittenThroughAndStaysALink) {
  const Link& c = GetParam();
  const std::string target = c.make(_dir, _path);
  // Written to the target directly, not through the link, so the starting state doesn't depend on
  // link handling.
  if (c.targetText) WriteBytes(target, c.targetText);
  // Keeps the text as stored in the link. A link rebuilt with an absolute path in place of a
  // relative one would lead to the same file but fail the later comparison.
  const fs::path linkText = fs::read_symlink(_path);
  // With the last argument false, a parse error yields a discarded value and no exception. That is
  // how the damaged case, which lacks its closing brace, is recognised.
  const nlohmann::json start = c.targetText ? nlohmann::json::parse(c.targetText, nullptr, false) : nlohmann::json();
  const bool damaged = c.targetText && start.is_discarded();

  // A link to a file that doesn't exist yet still opens successfully; only damaged content makes
  // Open return false.
  EXPECT_EQ(PlayerPrefs::Open(_path), !damaged);
  // Intact targets give 7. A missing or damaged target leaves an empty store, so the key reads 0.
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), damaged || !c.targetText ? 0 : start["Coin"].get<int>());
  PlayerPrefs::SetInt("Coin", 8);
  PlayerPrefs::Flush();

  EXPECT_EQ(TypeOf(_path), S_IFLNK);
  EXPECT_EQ(fs::read_symlink(_path), linkText);
  EXPECT_EQ(nlohmann::json::parse(ReadBytes(target)), (nlohmann::json{{"Coin", 8}}));
  const std::string targetFolder = fs::path(target).parent_path().string();
  const std::string targetName = fs::path(target).filename().string();
  EXPECT_TRUE(Named(targetFolder, targetName + ".tmp.").empty());
  // The trailing dot in the prefix keeps the link prefs.json itself out of the result, so a
  // temporary or a set-aside copy made next to the link would be found.
  EXPECT_TRUE(Named(_dir.path(), "prefs.json.").empty()) << "nothing beside the link";
  std::vector<std::string> aside = Named(targetFolder, targetName + ".corrupt-");
  if (damaged) {
    ASSERT_EQ(aside.size(), 1u) << "the damaged target is set aside beside itself";
    // The copy must hold the damaged bytes exactly, although the target's own name now holds the
    // new file with Coin 8.
    EXPECT_EQ(ReadBytes(aside[0]), c.targetText);
  } else {
    EXPECT_TRUE(aside.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrefsLink,
    ::testing::Values(
        Link{"RelativeInTheSameFolder",
             [](const TempDir& dir, const std::string& path) {
               fs::create_symlink("real.json", path);
               return dir / "real.json";
             },
             R"({"Coin": 7})"},
        Link{"AbsoluteIntoAnotherFolder",
             [](const TempDir& dir, const std::string& path) {
               fs::create_directories(dir / "cloud");
               fs::create_symlink(dir / "cloud/real.json", path);
               return dir / "cloud/real.json";
             },
             R"({"Coin": 7})"},
        Link{"ThroughTwoLinks",
             [](const TempDir& dir, const std::string& path) {
               fs::create_directories(dir / "cloud");
               // Each relative link resolves against its own folder: real.json in the second link
               // means cloud/real.json. Resolving it against the folder of prefs.json would name a
               // file that isn't there.
               fs::create_symlink("cloud/middle.json", path);
               fs::create_symlink("real.json", dir / "cloud/middle.json");
               return dir / "cloud/real.json";
             },
             R"({"Coin": 7})"},
        Link{"ToAFileNotMadeYet",
             [](const TempDir& dir, const std::string& path) {
               // The link dangles until the flush, which has to create real.json and must not put
               // a regular file in the link's place.
               fs::create_symlink("real.json", path);
               return dir / "real.json";
             },
             nullptr},
        Link{"ToADamagedFile",
             [](const TempDir& dir, const std::string& path) {
               fs::create_directories(dir / "cloud");
               fs::create_symlink(dir / "cloud/real.json", path);
               return dir / "cloud/real.json";
             },
             R"({"Coin": 7)"}),
    [](const ::testing::TestParamInfo<Link>& info) { return std::string(info.param.name); });

// ---- a value the store cannot read ----------------------------------------------------------------

struct Unreadable {
  const char* name;
  // Raw JSON text, spliced unquoted into the file, so a string value carries its own quotes.
  const char* value;  // as it stands in the file
};
void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.name; }

class PrefsUnreadableValue : public PrefsFiles, public ::testing::WithParamInterface<Unreadable> {};

// Follows one unreadable value through its life: loaded, carried along while another key changes,
// overwritten by the game, then overwritten again after a reopen. Only the first overwrite would
// lose data, so only that one may produce a copy.
TEST_P(PrefsUnreadableValue, StaysInTheFileUntilChangedAndIsKeptInACopyOnce) {
  const std::string original = std::string(R"({"Coin": )") + GetParam().value + R"(, "Life": 3})";
  const nlohmann::json stored = nlohmann::json::parse(GetParam().value);
  WriteBytes(_path, original);
  // One unreadable value doesn't make the file damaged, so Open still succeeds and Life stays
  // usable.
  ASSERT_TRUE(PlayerPrefs::Open(_path));
  // The key is present, so it reads 0 and not the default of 9, which is for absent keys.
  EXPECT_EQ(PlayerPrefs::GetInt("Coin", 9), 0);
  EXPECT_TRUE(PlayerPrefs::HasKey("Coin"));

  // Other keys change: the value the store cannot read is written back as it stands.
  PlayerPrefs::SetInt("Life", 4);
  PlayerPrefs::Flush();
  nlohmann::json file = nlohmann::json::parse(ReadBytes(_path));
  // Compared as parsed JSON, so the value must survive but the spacing of the file may change.
  EXPECT_EQ(file["Coin"], stored);
  EXPECT_EQ(file["Life"], 4);
  EXPECT_TRUE(Named(_dir.path(), "prefs.json.unreadable-").empty()) << "nothing lost yet, so no copy";

  // The game writes the key: the file as it was loaded is kept first.
  PlayerPrefs::SetInt("Coin", 5);
  PlayerPrefs::Flush();
  std::vector<std::string> copies = Named(_dir.path(), "prefs.json.unreadable-");
  ASSERT_EQ(copies.size(), 1u);
  // The copy still has Life 3, although the earlier flush had already put Life 4 on disk. It must
  // therefore come from the bytes read at loading, not from the file as it stands now.
  EXPECT_EQ(ReadBytes(copies[0]), original);
  EXPECT_EQ(nlohmann::json::parse(ReadBytes(_path)), (nlohmann::json{{"Coin", 5}, {"Life", 4}}));
  EXPECT_EQ(Logged(Log::EndCapture(), _path, copies[0]), 1);

  PlayerPrefs::SetInt("Coin", 6);
  PlayerPrefs::Flush();
  PlayerPrefs::Close();
  // The file now holds a readable Coin of 6, so changing it after a reopen loses nothing and must
  // not add a second copy.
  ASSERT_TRUE(PlayerPrefs::Open(_path));
  PlayerPrefs::SetInt("Coin", 7);
  PlayerPrefs::Flush();
  EXPECT_EQ(Named(_dir.path(), "prefs.json.unreadable-").size(), 1u) << "one copy, made once";
  EXPECT_EQ(ReadBytes(copies[0]), original);
}

// The numbers sit at the edges where a careless conversion would go unnoticed: 4294967296 is 2^32,
// whose low 32 bits are all zero; -2147483649 is one below the smallest int; 18446744073709551615
// is 2^64 - 1, which fits an unsigned 64-bit integer but not a signed one.
INSTANTIATE_TEST_SUITE_P(Values, PrefsUnreadableValue,
                         ::testing::Values(Unreadable{"PastTheTopOf32Bits", "4294967296"},
                                           Unreadable{"BelowTheBottomOf32Bits", "-2147483649"},
                                           Unreadable{"PastSixtyFourBits", "18446744073709551615"},
                                           Unreadable{"Huge", "1e30"}, Unreadable{"Fraction", "1.5"},
                                           Unreadable{"Text", "\"12\""}, Unreadable{"Boolean", "true"},
                                           Unreadable{"Null", "null"}, Unreadable{"List", "[1, [2]]"},
                                           Unreadable{"Object", "{\"a\": 1}"}),
                         [](const ::testing::TestParamInfo<Unreadable>& info) { return std::string(info.param.name); });

// Clearing discards the unreadable Coin just as overwriting it would, so the same copy is due. It
// holds the whole original text, including the readable Life, while the file itself becomes an
// empty object.
TEST_F(PrefsFiles, ClearingEveryKeyKeepsACopyOfValuesItCouldNotRead) {
  WriteBytes(_path, R"({"Coin": 1.5, "Life": 3})");
  ASSERT_TRUE(PlayerPrefs::Open(_path));
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Flush();
  std::vector<std::string> copies = Named(_dir.path(), "prefs.json.unreadable-");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadBytes(copies[0]), R"({"Coin": 1.5, "Life": 3})");
  EXPECT_EQ(nlohmann::json::parse(ReadBytes(_path)), nlohmann::json::object());
}

}  // namespace
}  // namespace bb
