#pragma once
// Draws the local social stand-in's leaderboard screen (engine/platform/local_social_service.h)
// with the game's widgets, over everything else, while the service has it open: the best scores of
// the wrapper's board and a close button; Escape / Back closes it too.
#include <string>

#include "engine/core/behaviour.h"

namespace bb {

class Text;

class LeaderboardView : public Behaviour {
 public:
  GameObject* panel = nullptr;
  Text* namesText = nullptr;   // one line a place: "1. PLAYER"
  Text* scoresText = nullptr;  // the scores, right-aligned beside the names
  std::string boardID;         // empty: the GameCenter's board

  void Update() override;
  void CloseLeaderBoard();

 private:
  std::string _shownBoard;
  int _shownRevision = -1;
};

}  // namespace bb
