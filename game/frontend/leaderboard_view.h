#pragma once
// Draws the local social stand-in's leaderboard screen (engine/platform/local_social_service.h)
// with the game's widgets, over everything else, while the service has it open: the best totals of
// stars on the wrapper's board, each cleared level's best time, and a close button; Escape / Back
// closes it too.
#include <string>

#include "engine/core/behaviour.h"

namespace bb {

class LocalSocialService;
class Text;

class LeaderboardView : public Behaviour {
 public:
  GameObject* panel = nullptr;
  Text* namesText = nullptr;   // one line a place: "1. PLAYER", then "LEVEL 3" under BEST TIMES
  Text* scoresText = nullptr;  // the scores, right-aligned beside the names
  std::string boardID;         // empty: the GameCenter's board

  void Update() override;
  void CloseLeaderBoard();

  static constexpr int kStarPlaces = 3;  // lines of the stars board shown above the times

 private:
  void Show(const LocalSocialService& service, const std::string& board, const std::string& timePrefix);
  std::string _shownBoard;
  int _shownRevision = -1;
};

}  // namespace bb
