#pragma once
// A local stand-in for the social-game service: the local user signs in at once, scores and
// achievement progress are kept in a small JSON file beside the preferences, written like them
// (atomic replace, durable), and a damaged file is set aside with a log line, never lost. The
// leaderboard "screen" is a request the game's interface draws from the entries below.
//
//   {"boards": {"brickbound.best": [{"user": "PLAYER", "score": 1200}, ...]},
//    "achievements": {"brickbound.first": 100}}
#include <map>
#include <string>
#include <vector>

#include "engine/platform/social_service.h"

namespace bb {

class LocalSocialService : public SocialService {
 public:
  static constexpr int kBoardSize = 10;  // best scores kept per board
  struct Entry {
    std::string user;
    int64_t score = 0;
  };

  // The local user's name on the boards.
  std::string userName = "PLAYER";

  // Reads the file (missing: empty boards). A damaged file is moved aside; returns false then.
  bool Open(const std::string& filePath);
  const std::string& filePath() const { return _path; }

  bool authenticated() const override { return _signedIn; }
  void Authenticate(Done done) override;
  void DeclareBoard(const std::string& boardId, BoardRules rules) override { _rules[boardId] = rules; }
  void ReportScore(const std::string& boardId, int64_t score, Done done) override;
  void ReportProgress(const std::string& achievementId, double percent, Done done) override;
  void ShowLeaderboard() override { _leaderboardShowing = true; }
  bool presenting() const override { return _leaderboardShowing; }

  // Best first; a board never reported to is empty.
  const std::vector<Entry>& Entries(const std::string& boardId) const;
  double Progress(const std::string& achievementId) const;
  // Goes up with every change of the boards, so a screen redraws only when something changed.
  int revision() const { return _revision; }
  bool leaderboardShowing() const { return _leaderboardShowing; }
  void CloseLeaderboard() { _leaderboardShowing = false; }

  // Signs out and forgets the boards in memory (tests).
  void Reset();

 private:
  bool Save();

  std::string _path;
  bool _signedIn = false;
  bool _leaderboardShowing = false;
  int _revision = 0;
  std::map<std::string, std::vector<Entry>> _boards;
  std::map<std::string, double> _achievements;
  std::map<std::string, BoardRules> _rules;
};

}  // namespace bb
