// A run is a pure function of content, level, input script and seed: every stored replay reaches
// the state hashes stored in it, second by second, and two runs agree whether they share a process
// or not. A stored replay carries its command line ("# run: ...") and its hashes ("# hash ...",
// written by `make rehash` after a change meant to alter play).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/boot/game_app.h"
#include "tests/support/run_app.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

// What the comment lines of a replay file say. Empty args mean the file has no "# run:" line, and
// AllStoredReplays leaves it out.
struct StoredReplay {
  std::string file;
  std::vector<std::string> args;              // from "# run:"
  // Kept in file order, since the test compares it index by index with the trace of a new run.
  std::vector<std::pair<int, std::string>> trace;  // "# hash <frame> <hex>"
  std::string runHash;                        // "# hash run <hex>"
};
// GoogleTest finds this by argument type and prints the file name in place of the struct's raw
// bytes.
void PrintTo(const StoredReplay& r, std::ostream* os) { *os << fs::path(r.file).filename().string(); }

// Collects only the "# run:" and "# hash" lines; input lines match neither branch. A file that
// can't be opened yields no lines, so its args stay empty.
StoredReplay ReadReplay(const std::string& file) {
  StoredReplay r;
  r.file = file;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string hashMark, first, second;
    if (line.rfind("# run: ", 0) == 0) {
      // The 7 skipped characters are "# run: ". Splitting is on whitespace alone, so an argument
      // can't contain a space, quoted or not.
      std::istringstream argWords(line.substr(7));
      for (std::string a; argWords >> a;) r.args.push_back(a);
    } else if (words >> hashMark >> first >> second >> std::ws; hashMark == "#" && first == "hash") {
      std::string value;
      words >> value;
      // "# hash run ab12" sets the final hash, "# hash 60 ab12" adds {60, "ab12"}. A second word
      // other than "run" must start with a number, or stoi throws.
      if (second == "run") r.runHash = value;
      else r.trace.emplace_back(std::stoi(second), value);
    }
  }
  return r;
}

std::vector<StoredReplay> AllStoredReplays() {
  std::vector<StoredReplay> out;
  for (const char* dir : {BB_CONTENT_DIR "/Replays", BB_FIXTURES_DIR "/player"}) {
    // Iterating over a folder that doesn't exist would throw.
    if (!fs::is_directory(dir)) continue;
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".txt") files.push_back(e.path().string());
    // Directory order is unspecified. Sorting keeps the test order, and the replay that
    // replays.front() picks below, the same on each machine.
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
      if (StoredReplay r = ReadReplay(f); !r.args.empty()) out.push_back(r);
  }
  return out;
}

// The replay file doubles as the input script. The caller chooses the prefs path, so a run neither
// reads nor writes the player's own settings there.
std::vector<std::string> RunArgs(const StoredReplay& r, const std::string& prefs) {
  std::vector<std::string> args = {"--headless", "--data", BB_CONTENT_DIR, "--prefs", prefs, "--input",
                                   r.file,       "--print-state"};
  args.insert(args.end(), r.args.begin(), r.args.end());
  return args;
}

// Picks the "hash <frame> <hex>" lines out of stderr, where they may stand among log messages. A
// line that doesn't parse that way is skipped.
std::vector<std::pair<int, std::string>> TraceOf(const std::string& err) {
  std::vector<std::pair<int, std::string>> trace;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string mark, hex;
    int frame = 0;
    if (words >> mark >> frame >> hex && mark == "hash") trace.emplace_back(frame, hex);
  }
  return trace;
}

std::string HashOf(const std::string& summaryLine) {
  // The last argument turns off exceptions: bad JSON gives a discarded value, which is not an
  // object, and so an empty hash.
  auto state = nlohmann::json::parse(summaryLine, nullptr, false);
  return state.is_object() && state.contains("hash") ? state["hash"].get<std::string>() : std::string();
}

class StoredReplays : public ::testing::TestWithParam<StoredReplay> {};

TEST_P(StoredReplays, ReachTheirStoredHashesSecondBySecond) {
  const StoredReplay& r = GetParam();
  ASSERT_FALSE(r.runHash.empty()) << r.file << " has no stored hash: run `make rehash`";
  TempDir dir;
  std::vector<std::string> args = RunArgs(r, dir.File("prefs.json"));
  args.push_back("--hash-trace");
  AppRun run = RunApp(args);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto trace = TraceOf(run.err);
  // Walks the stored trace, so a run that stops early fails at the first missing entry. Stopping
  // at the first mismatch matters, as later states would differ too.
  for (size_t i = 0; i < r.trace.size(); ++i) {
    ASSERT_LT(i, trace.size()) << r.file << ": the run ended before frame " << r.trace[i].first;
    // Compares frame number and hash together. Frame 180 is reported as second 180 / 60 = 3.
    ASSERT_EQ(trace[i], r.trace[i]) << r.file << ": the state first differs at frame " << r.trace[i].first
                                    << " (second " << r.trace[i].first / 60 << ")";
  }
  // Covers the frames after the last traced one.
  EXPECT_EQ(HashOf(run.lastLine()), r.runHash) << r.file << ": the state at the end differs";
}

INSTANTIATE_TEST_SUITE_P(Replays, StoredReplays, ::testing::ValuesIn(AllStoredReplays()),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // "level-1" becomes "level_1". Names must still differ after that,
                           // across both folders.
                           std::string name = fs::path(info.param.file).stem().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(Determinism, TwoRunsInOneProcessAgreeWithARunInAnother) {
  const auto replays = AllStoredReplays();
  ASSERT_FALSE(replays.empty());
  const StoredReplay& r = replays.front();
  TempDir dir;
  std::vector<std::string> hashes;
  for (int i = 0; i < 2; ++i) {
    // The second run must not start from prefs the first one saved. Removing a missing file is no
    // error, so the first pass is fine.
    std::filesystem::remove(dir.File("prefs.json"));
    testing::internal::CaptureStdout();
    const int status = RunGame(RunArgs(r, dir.File("prefs.json")));
    // Fetched before the status is asserted, so the capture ends even when the run failed.
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    // The summary is the last line; trailing newlines are already gone, so the text after the last
    // newline is not empty.
    hashes.push_back(HashOf(out.substr(out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1)));
  }
  std::filesystem::remove(dir.File("prefs.json"));
  AppRun other = RunApp(RunArgs(r, dir.File("prefs.json")));
  ASSERT_EQ(other.status, 0) << other.err;
  // Two missing hashes would compare equal and let the test pass.
  EXPECT_FALSE(hashes[0].empty());
  EXPECT_EQ(hashes[0], hashes[1]) << "a second run in the same process went differently";
  EXPECT_EQ(hashes[0], HashOf(other.lastLine())) << "a run in another process went differently";
}

}  // namespace
}  // namespace bb::test
