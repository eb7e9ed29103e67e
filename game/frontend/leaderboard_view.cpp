/*
 * Mirrors the local social service's open or closed state onto a panel and fills two text columns
 * with its scores. Each frame Update finds the service, lets the back key close it, switches the
 * panel to match, and rebuilds the text through Show only when the service's revision or the
 * chosen board differs from what was last drawn. The close button only tells the service; the
 * panel follows on a later Update.
 */
#include "game/frontend/leaderboard_view.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/platform/local_social_service.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/frontend/back_key.h"
#include "game/frontend/game_center.h"

namespace bb {
namespace {
// Null when the current social service is of another kind, so Update then keeps the panel hidden
// and CloseLeaderBoard does nothing.
LocalSocialService* Local() { return dynamic_cast<LocalSocialService*>(SocialService::Current()); }

constexpr int kNameGap = 6;  // canvas pixels between a name and its score

// Minutes and seconds with the seconds padded to two digits: 65 gives "1:05", 600 gives "10:00".
// Minutes are not split into hours.
std::string Clock(int64_t seconds) {
  std::string ss = std::to_string(seconds % 60);
  return std::to_string(seconds / 60) + ":" + (ss.size() < 2 ? "0" : "") + ss;
}
}  // namespace

void LeaderboardView::Update() {
  LocalSocialService* service = Local();
  bool open = service && service->leaderboardShowing();
  // The key is taken only while the board is open, so a closed board leaves it for other screens.
  // Clearing `open` here hides the panel in this same frame.
  if (open && BackKey::Take()) {
    service->CloseLeaderboard();
    open = false;
  }
  if (panel && panel->activeSelf() != open) panel->SetActive(open);
  if (!open) return;
  GameCenter* gc = GameCenter::Instance();
  // The component's own board wins, then the GameCenter's; with neither, the name is empty.
  const std::string board = !boardID.empty() ? boardID : gc ? gc->boardID : "";
  const std::string timePrefix = gc ? gc->timeBoardPrefix : "";
  // The texts keep their content while hidden, so reopening an unchanged board needs no rebuild.
  // The revision starts at -1 in the header.
  if (service->revision() == _shownRevision && board == _shownBoard) return;
  _shownRevision = service->revision();
  _shownBoard = board;
  Show(*service, board, timePrefix);
}

// The stars of all levels, best first, then the best time of each cleared level; as many lines
// as the names' box holds, the latest levels kept when the times do not all fit. A name too long
// for its column ends in "...".
void LeaderboardView::Show(const LocalSocialService& service, const std::string& board, const std::string& timePrefix) {
  if (!namesText || !scoresText) return;
  const BitmapFont& font = namesText->usedFont();
  const Rect namesBox = RectTransform::CanvasRectOf(namesText->gameObject);
  const Rect scoresBox = RectTransform::CanvasRectOf(scoresText->gameObject);
  // A name stops a few pixels short of its score, which stands right-aligned in its own column.
  auto nameRoom = [&](const std::string& score) {
    const float scoreLeft = scoresBox.xMax() - float(TextWidth(score, scoresText->usedFont()));
    return std::min(namesBox.width, scoreLeft - namesBox.x - float(kNameGap));
  };
  const int step = font.lineHeight + namesText->lineSpacing;
  // The last line needs no spacing below it, so one spacing is added to the height first. With a
  // line height of 8, spacing 2 and a box of 98, (98 + 2) / 10 gives 10 lines.
  const int capacity = std::max(1, int(namesBox.height + float(namesText->lineSpacing)) / step);
  std::vector<std::pair<std::string, std::string>> lines;
  int place = 0;
  for (const auto& e : service.Entries(board)) {
    if (place == kStarPlaces) break;
    std::string score = std::to_string(e.score) + (e.score == 1 ? " STAR" : " STARS");
    lines.emplace_back(FitWithEllipsis(std::to_string(++place) + ". " + e.user, font, nameRoom(score)), score);
  }
  std::vector<std::pair<std::string, std::string>> times;
  if (!timePrefix.empty())
    for (int level = 1; level <= GameCenter::kLevels; ++level)
      if (const auto& best = service.Entries(timePrefix + std::to_string(level)); !best.empty())
        times.emplace_back("LEVEL " + std::to_string(level), Clock(best.front().score));
  if (!times.empty()) {
    // With 10 lines and 3 star places, 10 - 3 - 2 leaves room for 5 times; without star lines only
    // the heading is taken off.
    const int room = capacity - int(lines.size()) - (lines.empty() ? 1 : 2);  // the heading and a gap
    if (room > 0) {
      if (!lines.empty()) lines.emplace_back("", "");
      lines.emplace_back("BEST TIMES", "");
      // Times were gathered in rising level order, so skipping from the front keeps the latest: 8
      // times in a room of 5 start at index 3.
      for (size_t i = times.size() > size_t(room) ? times.size() - size_t(room) : 0; i < times.size(); ++i) lines.push_back(times[i]);
    }
  }
  std::string names, scores;
  // Both columns get one line per entry, even an empty one, so that a score stays level with its
  // name.
  for (const auto& [name, score] : lines) {
    names += name + "\n";
    scores += score + "\n";
  }
  if (lines.empty()) names = "NO SCORES YET";
  namesText->text = names;
  scoresText->text = scores;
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
