// The local social stand-in: sign-in, the boards kept in a durable file beside the preferences,
// and a damaged file set aside rather than lost.
#include "engine/platform/local_social_service.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/log.h"
#include "tests/engine/platform/temp_dir.h"

namespace bb {
namespace {

using bb::testing::ReadBytes;
using bb::testing::TempDir;
using bb::testing::WriteBytes;

// Each test gets its own folder and starts without a file. `dir` must stay declared before `file`,
// because members are initialised in that order and `file` is built from it.
class LocalSocialServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override { Log::SetQuiet(false); }
  TempDir dir;
  std::string file = dir / "leaderboard.json";
};

TEST_F(LocalSocialServiceTest, ReportsFailWhileSignedOut) {
  LocalSocialService s;
  ASSERT_TRUE(s.Open(file));
  int failures = 0;
  // Adds one for each callback that reports failure. The total is checked right after the calls,
  // so the callbacks must run before the calls return.
  s.ReportScore("board", 10, [&](bool ok) { failures += !ok; });
  s.ReportProgress("first", 100, [&](bool ok) { failures += !ok; });
  EXPECT_EQ(failures, 2);
  EXPECT_FALSE(std::filesystem::exists(file));
  bool signedIn = false;
  s.Authenticate([&](bool ok) { signedIn = ok; });
  EXPECT_TRUE(signedIn);
  EXPECT_TRUE(s.authenticated());
}

TEST_F(LocalSocialServiceTest, BoardsKeepTheBestScoresAcrossARestart) {
  {
    LocalSocialService s;
    ASSERT_TRUE(s.Open(file));
    // An empty callback is accepted here and in the reports below.
    s.Authenticate({});
    for (int score : {50, 900, 10, 300}) s.ReportScore("board", score, {});
    // With the four scores above, this offers four more entries than the board holds. The surplus
    // fives must fall off the end, leaving 900, 300, 50 and 10 in front.
    for (int i = 0; i < LocalSocialService::kBoardSize; ++i) s.ReportScore("board", 5, {});
    Log::BeginCapture();
    s.ReportProgress("first", 40, {});
    s.ReportProgress("first", 20, {});  // progress never goes back
    EXPECT_TRUE(Log::Captured("Achievement first: 40%"));
    Log::EndCapture();
  }
  // The first service has been destroyed by now, so what this one shows can only have come from
  // the file.
  LocalSocialService again;
  ASSERT_TRUE(again.Open(file));
  const auto& board = again.Entries("board");
  ASSERT_EQ(board.size(), size_t(LocalSocialService::kBoardSize));
  EXPECT_EQ(board[0].score, 900);
  EXPECT_EQ(board[1].score, 300);
  EXPECT_EQ(board[3].score, 10);
  EXPECT_EQ(board.back().score, 5);
  EXPECT_EQ(again.Progress("first"), 40);
  EXPECT_TRUE(again.Entries("other").empty());
  EXPECT_FALSE(again.authenticated()) << "every run signs in afresh";
}

TEST_F(LocalSocialServiceTest, ADamagedFileIsSetAsideAndTheBoardsStartEmpty) {
  WriteBytes(file, "{\"boards\": [unfinished");
  LocalSocialService s;
  Log::BeginCapture();
  // False reports the damage, but the service stays usable with empty boards.
  EXPECT_FALSE(s.Open(file));
  EXPECT_TRUE(Log::Captured("is damaged"));
  Log::EndCapture();
  EXPECT_TRUE(s.Entries("board").empty());
  int aside = 0;
  // The set-aside copy has a suffix the test does not know, so it is found by its prefix: rfind
  // from position 0 matches only at the start of the name.
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind("leaderboard.json.corrupt-", 0) == 0) {
      ++aside;
      EXPECT_EQ(ReadBytes(e.path().string()), "{\"boards\": [unfinished");
    }
  EXPECT_EQ(aside, 1);
  // Entries of the wrong shape are skipped one by one, the rest kept.
  WriteBytes(file, R"({"boards": {"b": [{"user": "A", "score": 3}, {"user": 4}, {"user": "B", "score": 9}]}})");
  // The same service opens the file again. The entry without a score is dropped, and the other two
  // are sorted on loading, so B with 9 comes before A with 3 although the file lists A first.
  EXPECT_TRUE(s.Open(file));
  ASSERT_EQ(s.Entries("b").size(), 2u);
  EXPECT_EQ(s.Entries("b")[0].user, "B");
}

// The screen's state needs neither an opened file nor a signed-in user.
TEST_F(LocalSocialServiceTest, TheLeaderboardScreenOpensAndCloses) {
  LocalSocialService s;
  EXPECT_FALSE(s.leaderboardShowing());
  s.ShowLeaderboard();
  EXPECT_TRUE(s.leaderboardShowing());
  s.CloseLeaderboard();
  EXPECT_FALSE(s.leaderboardShowing());
}

}  // namespace
}  // namespace bb
