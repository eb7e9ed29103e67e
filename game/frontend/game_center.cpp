/*
 * Keeps one sign-in wrapper alive across scenes and forwards its calls to the current
 * SocialService. Awake picks the surviving copy, Start signs in, and results arrive in callbacks
 * that update Authenticated or write to the log. With no service, posting a score and showing the
 * board do nothing.
 */
#include "game/frontend/game_center.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/platform/social_service.h"

namespace bb {

void GameCenter::Awake() {
  if (GameCenter* first = _instance.get(); first && first != this) {
    // The object is gone after this call, so the return must follow without touching a member.
    // AdMananger does the reverse and keeps the newest copy.
    DestroyImmediate(gameObject);
    return;
  }
  _instance = this;
  DontDestroyOnLoad(gameObject);
  SocialService* service = SocialService::Current();
  // Takes over a sign-in the service already holds, so the flag is right before Start asks again.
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
  // Held weakly because the answer may come after this object is destroyed; the result is then
  // still logged but stored nowhere.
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

void GameCenter::ShowLeaderBoard() {
  if (SocialService* service = SocialService::Current()) service->ShowLeaderboard();
}

void GameCenter::UnlockAchievement() {
  SocialService* service = SocialService::Current();
  // A missing service gives the same warning as a refused unlock.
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
      .Method("AuthenticateUser", &GameCenter::AuthenticateUser)
      .Method("PostScoreOnLeaderBoard", &GameCenter::PostScoreOnLeaderBoard)
      .Method("ShowLeaderBoard", &GameCenter::ShowLeaderBoard)
      .Method("UnlockAchievement", &GameCenter::UnlockAchievement);
}

}  // namespace bb
