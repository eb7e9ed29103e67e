/*
 * Connects places in the level to the flow around them: one marker acts once when it starts, the
 * others when a character enters their trigger. They keep no state of their own. The respawn point
 * goes into LevelManager::currentCheckPoint, which SpawnPlayer reads after a death, and the rest
 * is passed on to the camera, the interface and the audio, each skipped when absent.
 */
#include "game/flow/level_markers.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "game/core/game_manager.h"
#include "game/flow/audio_manager.h"
#include "game/flow/camera_controller.h"
#include "game/flow/level_manager.h"
#include "game/flow/ui_manager.h"
#include "game/player/character_behavior.h"

namespace bb {
namespace {

// Null for a collider without a character, which is how the triggers below ignore everything else
// that enters them.
CharacterBehavior* CharacterOf(Collider2D* other) {
  return other ? other->GetComponent<CharacterBehavior>() : nullptr;
}

}  // namespace

void StartPlayer::Start() {
  const Vector3 at = transform->position();
  // The player is found by its tag and not through the manager, so it is placed even where there
  // is no LevelManager.
  if (GameObject* player = GameObject::FindWithTag("Player")) player->transform->SetPosition(at);
  if (LevelManager* manager = LevelManager::Instance()) manager->currentCheckPoint = at;
}

void CheckPoint::OnTriggerEnter2D(Collider2D* other) {
  if (!CharacterOf(other)) return;
  if (LevelManager* manager = LevelManager::Instance()) manager->currentCheckPoint = transform->position();
}

void Finish::OnTriggerEnter2D(Collider2D* other) {
  if (!CharacterOf(other)) return;
  if (CameraController* camera = GameManager::_camera.get()) camera->FollowsPlayer(false);
}

void CastleGate::OnTriggerEnter2D(Collider2D* other) {
  CharacterBehavior* character = CharacterOf(other);
  if (!character) return;
  character->FinishLevel();
  // LevelClear marks the level as clearing before its one second wait, so from this call on a
  // clock that runs out no longer starts a game over.
  if (UIManager* ui = GameManager::_UIManager.get()) ui->LevelClear();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayFinishLevel();
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<StartPlayer>("StartPlayer");
  TypeRegistry::Component<CheckPoint>("CheckPoint");
  TypeRegistry::Component<Finish>("Finish");
  TypeRegistry::Component<CastleGate>("CastleGate");
}

}  // namespace bb
