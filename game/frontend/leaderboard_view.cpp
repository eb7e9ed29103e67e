/*
 * Polls the current social service each frame and makes the panel follow its open state. While the
 * board is open, the two text columns are rebuilt from the service's entries, but only when the
 * service's revision or the chosen board differs from what was last drawn. The close button goes
 * to the service, not to the panel, which Update then hides.
 */
#include "game/frontend/leaderboard_view.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/platform/local_social_service.h"
#include "engine/ui/text.h"
#include "game/frontend/back_key.h"
#include "game/frontend/game_center.h"

namespace bb {
namespace {
LocalSocialService* Local() { return dynamic_cast<LocalSocialService*>(SocialService::Current()); }
}  // namespace

void LeaderboardView::Update() {
  LocalSocialService* service = Local();
  bool open = service && service->leaderboardShowing();
  // The key is asked for only while the board is open.
  if (open && BackKey::Take()) {
    service->CloseLeaderboard();
    open = false;
  }
  if (panel && panel->activeSelf() != open) panel->SetActive(open);
  if (!open) return;
  const std::string* board = &boardID;
  if (board->empty())
    if (GameCenter* gc = GameCenter::Instance()) board = &gc->boardID;
  if (service->revision() == _shownRevision && *board == _shownBoard) return;
  _shownRevision = service->revision();
  _shownBoard = *board;
  std::string names, scores;
  int place = 0;
  // Both strings gain one line per entry in the same pass, which keeps each score level with its
  // name.
  for (const auto& e : service->Entries(*board)) {
    names += std::to_string(++place) + ". " + e.user + "\n";
    scores += std::to_string(e.score) + "\n";
  }
  if (place == 0) names = "NO SCORES YET";
  if (namesText) namesText->text = names;
  if (scoresText) scoresText->text = scores;
}

void LeaderboardView::CloseLeaderBoard() {
  if (LocalSocialService* service = Local()) service->CloseLeaderboard();
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<LeaderboardView>("LeaderboardView")
      .Field("panel", &LeaderboardView::panel)
      .Field("namesText", &LeaderboardView::namesText)
      .Field("scoresText", &LeaderboardView::scoresText)
      .Field("boardID", &LeaderboardView::boardID)
      .Method("CloseLeaderBoard", &LeaderboardView::CloseLeaderBoard);
}

}  // namespace bb
