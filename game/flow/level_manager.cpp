#include "game/flow/level_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "game/core/game_manager.h"
#include "game/flow/audio_manager.h"
#include "game/flow/camera_controller.h"
#include "game/flow/level_markers.h"
#include "game/flow/ui_manager.h"
#include "game/level/level_loader.h"
#include "game/physics/tamber_controller.h"
#include "game/player/character_behavior.h"

namespace bb {

void LevelManager::Awake() {
  GameObject* tagged = GameObject::FindWithTag("Player");
  _player = tagged ? tagged->GetComponent<CharacterBehavior>() : nullptr;
  _instance = this;
  Application::targetFrameRate = 60;
  // A level always starts running, whatever the scene before it left behind.
  Time::timeScale = 1;
}

namespace {

TamberController* Body(CharacterBehavior* player) { return player ? player->GetComponent<TamberController>() : nullptr; }

}  // namespace

// A scene without a level file (a test's hand-built world) has nothing to wait for.
void LevelManager::Start() {
  if (!LevelLoader::_instance.get()) return;
  _holding = true;
  if (TamberController* body = Body(_player.get())) body->SetEnabled(false);
}

// The start marker also puts the player on itself when it starts; placing it here as well means the
// body is let go where the marker stands, whichever of the two runs first.
void LevelManager::Update() {
  if (!_holding) return;
  CharacterBehavior* player = _player.get();
  LevelLoader* loader = LevelLoader::_instance.get();
  if (!player || !loader || !loader->loadLevelDone) return;
  for (const LevelLoader::Placed& p : loader->placed()) {
    GameObject* marker = p.copy.get();
    if (!marker || !marker->GetComponent<StartPlayer>()) continue;
    const Vector3 at = marker->transform->position();
    player->transform->SetPosition(Vector3(at.x, at.y, 0));
    break;
  }
  if (TamberController* body = Body(player)) body->SetEnabled(true);
  _holding = false;
}

CharacterBehavior* LevelManager::player() const { return _player.get(); }

void LevelManager::KillPlayer() { StartCoroutine(KillPlayerCo()); }

Routine LevelManager::KillPlayerCo() {
  // With no heart left on entry nothing is deducted and the character is not killed here, but the
  // wait and the game over still follow. Going from 3 hearts to 2 leads to a respawn, from 1 to 0
  // to game over.
  if (GameManager::_heart > 0) {
    GameManager::_heart -= 1;
    if (UIManager* ui = GameManager::_UIManager.get()) ui->SetHeart(GameManager::_heart);
    if (CharacterBehavior* p = _player.get()) p->Kill();
    if (CameraController* camera = GameManager::_camera.get()) camera->FollowsPlayer(false);
  }
  co_await WaitForSeconds(2);
  if (GameManager::_heart < 1) {
    if (UIManager* ui = GameManager::_UIManager.get()) StartCoroutine(ui->GameOverIE());
  } else {
    SpawnPlayer();
  }
}

void LevelManager::SpawnPlayer() {
  CameraController* camera = GameManager::_camera.get();
  if (camera) camera->FollowsPlayer(true);
  // The out-of-time sound mutes the music, so a respawn has to unmute it.
  if (AudioManager* audio = AudioManager::Instance())
    if (audio->mainMusic) audio->mainMusic->SetMute(false);
  if (camera) {
    const Vector3 at = camera->transform->position();
    const float w = camera->CameraBounds().size().x;
    // The camera's x is its view's centre, hence the half width: with a view 20 wide and a
    // checkpoint at 50 it goes to 57.6, and the left edge is at 47.6. This may move it back left,
    // which the follow itself does not do.
    camera->JumpCamera(Vector3(currentCheckPoint.x + 0.5f * w - 2.4f, at.y, at.z));
  }
  if (CharacterBehavior* p = _player.get()) {
    p->RespawnAt(currentCheckPoint);
    p->RevertToNormal();
  }
}

BB_REGISTER_TYPES {
  LevelFlow::Provide([]() -> LevelFlow* { return LevelManager::Instance(); });
  TypeRegistry::Component<LevelManager>("LevelManager");
}

}  // namespace bb
