#pragma once
// The platform's social-game service as the game sees it: sign-in of the local user, scores on
// leaderboards, achievement progress, and the service's own leaderboard screen. Callbacks come on
// the main thread. The game ships a local stand-in (local_social_service.h).
#include <cstdint>
#include <functional>
#include <string>

namespace bb {

class SocialService {
 public:
  using Done = std::function<void(bool success)>;

  virtual ~SocialService() = default;

  virtual bool authenticated() const = 0;
  virtual void Authenticate(Done done) = 0;
  // How a board ranks its scores. A real service keeps this in its own configuration; the local
  // stand-in is told at start. Undeclared boards rank the highest first, one line a report.
  struct BoardRules {
    bool lowerIsBetter = false;  // times: the fastest first
    bool bestPerUser = false;    // one line a player, holding that player's best
  };
  virtual void DeclareBoard(const std::string& /*boardId*/, BoardRules /*rules*/) {}
  // Fails (done(false)) while nobody is signed in.
  virtual void ReportScore(const std::string& boardId, int64_t score, Done done) = 0;
  virtual void ReportProgress(const std::string& achievementId, double percent, Done done) = 0;
  virtual void ShowLeaderboard() = 0;
  // The service's own screen (the leaderboard) covers the game until the player closes it.
  virtual bool presenting() const = 0;

  // The service the game talks to; null until the boot installs one.
  static SocialService* Current();
  static void SetCurrent(SocialService* service);
};

}  // namespace bb
