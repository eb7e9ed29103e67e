#include "game/core/game_manager.h"

#include "engine/core/reflection.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "game/core/interface_events.h"

namespace bb {

void GameManager::Awake() { Application::targetFrameRate = 60; }

void GameManager::Start() {
  isGameOver = false;
  _gotCoin = PlayerPrefs::GetInt("Coin");
  int life = PlayerPrefs::GetInt("Life");
  // Three and four hearts are bought in the shop; anything else is the free two.
  _heart = (life == 3 || life == 4) ? life : 2;
  if (InterfaceEvents* ui = InterfaceEvents::Current()) ui->SetHeart(_heart);
}

BB_REGISTER_TYPES { TypeRegistry::Component<GameManager>("GameManager"); }

}  // namespace bb
