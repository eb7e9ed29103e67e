#pragma once
// The game's wrapper of the social-game service (engine/platform/social_service.h): sign-in at
// start, a leaderboard and one achievement. The first one lives for the whole run; a later copy
// (the next visit of the home screen) removes itself when it wakes up.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace bb {

class GameCenter : public Behaviour {
 public:
  static GameCenter* Instance() { return _instance.get(); }

  bool Authenticated = false;
  std::string boardID = "brickbound.best";
  std::string achievement = "brickbound.first";
  // Each level's board of clear times: this prefix and the level number; the fastest first.
  std::string timeBoardPrefix = "brickbound.time.";
  static constexpr int kLevels = 100;

  void Awake() override;
  void Start() override;

  void AuthenticateUser();
  void PostScoreOnLeaderBoard(int myScore);
  // After a clear: `seconds` to the level's time board, and the stars of all levels (the stored
  // "Star" keys) to `boardID`, each board holding the player's best.
  void PostLevelClear(int level, int seconds);
  static int TotalStars();
  void ShowLeaderBoard();
  void UnlockAchievement();

 private:
  static inline Weak<GameCenter> _instance;
};

}  // namespace bb
