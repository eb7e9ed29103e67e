#include "game/flow/level_markers.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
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

CharacterBehavior* CharacterOf(Collider2D* other) {
  return other ? other->GetComponent<CharacterBehavior>() : nullptr;
}

constexpr float kGateInView = 2;  // how far inside the view's right edge the gate's centre stays, units

}  // namespace

void StartPlayer::Start() {
  const Vector3 at = transform->position();
  if (GameObject* player = GameObject::FindWithTag("Player")) player->transform->SetPosition(at);
  if (LevelManager* manager = LevelManager::Instance()) manager->currentCheckPoint = at;
}

void CheckPoint::OnTriggerEnter2D(Collider2D* other) {
  if (!CharacterOf(other)) return;
  if (LevelManager* manager = LevelManager::Instance()) manager->currentCheckPoint = transform->position();
}

namespace {

// The gate the player walks on to: the first one right of the flag.
const CastleGate* GateAfter(float x) {
  const CastleGate* best = nullptr;
  for (const auto& go : Runtime::Get().objects()) {
    if (!go || go->_destroyed || !go->activeInHierarchy()) continue;
    const auto* gate = go->GetComponent<CastleGate>();
    if (!gate) continue;
    const float gx = go->transform->position().x;
    if (gx >= x && (!best || gx < best->transform->position().x)) best = gate;
  }
  return best;
}

}  // namespace

void Finish::OnTriggerEnter2D(Collider2D* other) {
  if (!CharacterOf(other)) return;
  CameraController* camera = GameManager::_camera.get();
  if (!camera) return;
  // The camera goes on with the player only as far as keeps the gate in view: stopping at the
  // flag would let the player walk out of the picture before the level-clear dialog opens.
  const CastleGate* gate = GateAfter(transform->position().x);
  if (!gate) {
    camera->FollowsPlayer(false);
    return;
  }
  camera->stopX = gate->transform->position().x + kGateInView - camera->CameraBounds().extents.x;
}

void CastleGate::OnTriggerEnter2D(Collider2D* other) {
  CharacterBehavior* character = CharacterOf(other);
  if (!character) return;
  character->FinishLevel();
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
