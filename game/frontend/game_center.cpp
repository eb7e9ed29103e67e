/*
 * Signs the player in and sends scores, stars and the achievement to the social service. Awake
 * settles which copy lives, and Start then signs in. The service is looked up again on each call,
 * so its absence is tolerated, and posting does not wait for Authenticated.
 */
#include "game/frontend/game_center.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/social_service.h"

namespace bb {

void GameCenter::Awake() {
  // A later copy must return before the lines below, or it would take over _instance while being
  // destroyed.
  if (GameCenter* first = _instance.get(); first && first != this) {
    DestroyImmediate(gameObject);
    return;
  }
  _instance = this;
  DontDestroyOnLoad(gameObject);
  SocialService* service = SocialService::Current();
  Authenticated = service && service->authenticated();
}

void GameCenter::Start() { AuthenticateUser(); }

void GameCenter::AuthenticateUser() {
  SocialService* service = SocialService::Current();
  if (!service) {
    Authenticated = false;
    Log::Info("unsuccessful");
    return;
  }
  // The reply may come after this object is gone, so the callback holds a weak reference; the
  // outcome is logged either way.
  Weak<GameCenter> self = this;
  service->Authenticate([self](bool success) {
    if (GameCenter* gc = self.get()) gc->Authenticated = success;
    Log::Info(success ? "success" : "unsuccessful");
  });
}

void GameCenter::PostScoreOnLeaderBoard(int myScore) {
  if (SocialService* service = SocialService::Current())
    service->ReportScore(boardID, myScore, [](bool success) {
      if (success) Log::Info("Successfully uploaded");
    });
}

int GameCenter::TotalStars() {
  int total = 0;
  // Each level counts 0 to 3 whatever is stored, and a missing key counts 0: stored values 3, 5
  // and -1 add 3 + 3 + 0 = 6. The total stays within 0 to 300.
  for (int level = 1; level <= kLevels; ++level) total += std::clamp(PlayerPrefs::GetInt("Star" + std::to_string(level)), 0, 3);
  return total;
}

void GameCenter::PostLevelClear(int level, int seconds) {
  SocialService* service = SocialService::Current();
  if (!service) return;
  auto uploaded = [](bool success) {
    if (success) Log::Info("Successfully uploaded");
  };
  const std::string timeBoard = timeBoardPrefix + std::to_string(level);
  // Each board's ordering is declared before its score is reported. Lower is better here, so 40
  // seconds beats 55.
  service->DeclareBoard(timeBoard, {.lowerIsBetter = true, .bestPerUser = true});
  service->ReportScore(timeBoard, seconds, uploaded);
  service->DeclareBoard(boardID, {.lowerIsBetter = false, .bestPerUser = true});
  // The sum is read from the preferences now, so the cleared level's stars must be saved before
  // this method is called.
  service->ReportScore(boardID, TotalStars(), uploaded);
}

void GameCenter::ShowLeaderBoard() {
  if (SocialService* service = SocialService::Current()) service->ShowLeaderboard();
}

void GameCenter::UnlockAchievement() {
  SocialService* service = SocialService::Current();
  if (!service) {
    Log::Warning("Unlock Fail");
    return;
  }
  service->ReportProgress(achievement, 100.0, [](bool success) {
    if (success)
      Log::Info("Unlock success");
    else
      Log::Warning("Unlock Fail");
  });
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<GameCenter>("GameCenter")
      .Field("boardID", &GameCenter::boardID)
      .Field("achievement", &GameCenter::achievement)
      .Field("timeBoardPrefix", &GameCenter::timeBoardPrefix)
      .Method("AuthenticateUser", &GameCenter::AuthenticateUser)
      .Method("PostScoreOnLeaderBoard", &GameCenter::PostScoreOnLeaderBoard)
      .Method("ShowLeaderBoard", &GameCenter::ShowLeaderBoard)
      .Method("UnlockAchievement", &GameCenter::UnlockAchievement);
}

}  // namespace bb
