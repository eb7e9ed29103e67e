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

  void Awake() override;
  void Start() override;

  void AuthenticateUser();
  void PostScoreOnLeaderBoard(int myScore);
  void ShowLeaderBoard();
  void UnlockAchievement();

 private:
  static inline Weak<GameCenter> _instance;
};

}  // namespace bb
