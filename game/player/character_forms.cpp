// The player's forms, shield, death and respawn, the hidden passages and the finish.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_audio.h"
#include "game/core/game_manager.h"
#include "game/core/interface_events.h"
#include "game/core/level_flow.h"
#include "game/core/saturating.h"
#include "game/core/zeb_animator.h"
#include "game/core/zeb_image.h"
#include "game/level/level_load.h"
#include "game/physics/tamber_controller.h"
#include "game/player/character_behavior.h"

namespace bb {
namespace {

// White at about a fifth of its opacity: the blink of every form change.
const Color kFormFlicker = Color32{255, 255, 255, 50}.ToColor();
const Color kShieldFlicker = Color32{255, 20, 20, 255}.ToColor();

}  // namespace

// ---- forms --------------------------------------------------------------------------------------

void CharacterBehavior::FlickerAll(Color color, float flickerSpeed, float flickerDuration) {
  std::vector<SpriteRenderer*> renderers;
  gameObject->GetComponentsInChildren<SpriteRenderer>(renderers);
  for (SpriteRenderer* r : renderers) StartCoroutine(ZebImage::Flicker(r, color, flickerSpeed, flickerDuration));
}

void CharacterBehavior::SetFormLayers(float mushroom, float flower) {
  Animator* animator = _animator ? _animator : GetComponent<Animator>();
  if (!animator) return;
  animator->SetLayerWeight(1, mushroom);
  animator->SetLayerWeight(2, flower);
}

// No form checks the one before it: a mushroom in the fire form gives the mushroom form, and
// going back to normal from normal still runs the whole transition.
void CharacterBehavior::GetMushRoom() {
  currentState = STATE::MUSHROOM;
  StartCoroutine(ChangeMushroomCharacter());
  hidenState = true;
  FlickerAll(kFormFlicker, 0.1f, 1);
}

void CharacterBehavior::GetFlower() {
  currentState = STATE::FLOWER;
  StartCoroutine(ChangeFlowerCharacter());
  hidenState = true;
  if (InterfaceEvents* ui = InterfaceEvents::Current()) ui->BlinkFireButton();
  FlickerAll(kFormFlicker, 0.1f, 1);
}

void CharacterBehavior::RevertToNormal() {
  currentState = STATE::NORMAL;
  StartCoroutine(ChangeNormalCharacter());
  hidenState = true;
  if (InterfaceEvents* ui = InterfaceEvents::Current()) ui->NormalFireBtn();
  FlickerAll(kFormFlicker, 0.1f, 1);
}

// Two changes within a second both finish: the first clears the protection, the last sets the look.
Routine CharacterBehavior::ChangeMushroomCharacter() {
  co_await WaitForSeconds(1);
  hidenState = false;
  SetFormLayers(1, 0);
}

Routine CharacterBehavior::ChangeFlowerCharacter() {
  co_await WaitForSeconds(1);
  hidenState = false;
  SetFormLayers(0, 1);
  Log::Info("Change Flower");
}

Routine CharacterBehavior::ChangeNormalCharacter() {
  co_await WaitForSeconds(1);
  hidenState = false;
  SetFormLayers(0, 0);
}

void CharacterBehavior::GetShield() {
  hasShield = true;
  FlickerAll(kShieldFlicker, 0.1f, 20);
  StartCoroutine(StopShield());
}

// Every star starts its own timer and the first one to run out ends the shield.
Routine CharacterBehavior::StopShield() {
  co_await WaitForSeconds(20);
  hasShield = false;
}

void CharacterBehavior::GiveHealth(int health, Object* /*instigator*/) {
  _health = std::min(SaturatingAdd(_health, health), BehaviorParameters().MaxHealth);
}

// ---- death and respawn --------------------------------------------------------------------------

void CharacterBehavior::Kill() {
  if (GameAudio* audio = GameAudio::Current()) audio->PlayOutOfTime();
  if (_controller) _controller->CollisionsOff();
  if (auto* collider = GetComponent<Collider2D>()) collider->SetEnabled(false);
  _behaviorState.IsDead = true;
  _health = 0;
  if (_controller) _controller->ResetParameters();
  ResetParameters();
  if (_controller) _controller->SetForce(Vector2(0, 20));
  _behaviorState.Diving = false;
  if (_animator) ZebAnimator::UpdateAnimatorBool(_animator, "Die", true);
}

void CharacterBehavior::RespawnAt(Vector3 spawnPoint) {
  if (!_isFacingRight) Flip();
  _behaviorState.IsDead = false;
  if (auto* collider = GetComponent<Collider2D>()) collider->SetEnabled(true);
  if (_controller) _controller->CollisionsOn();
  transform->SetPosition(spawnPoint);
  _health = BehaviorParameters().MaxHealth;
  if (_animator) ZebAnimator::UpdateAnimatorBool(_animator, "Die", false);
}

void CharacterBehavior::Disable() {
  SetEnabled(false);
  if (_controller) _controller->SetEnabled(false);
  if (auto* collider = GetComponent<Collider2D>()) collider->SetEnabled(false);
}

void CharacterBehavior::FinishLevel() { gameObject->SetActive(false); }

// ---- hidden passages ----------------------------------------------------------------------------

void CharacterBehavior::GoEnter() {
  // The marker is still underfoot for the first frames of the descent: a second press must not
  // start a second descent that would pull the character back to the pipe after it has arrived.
  if (!canGoThrough || goThrough) return;
  if (GameAudio* audio = GameAudio::Current()) audio->PlayCharacterGoDown();
  const Vector3 p = transform->position();
  StartCoroutine(GoThroughIE(Vector3(posXGoThrough, p.y, p.z), Vector3(posXGoThrough, p.y - 10, p.z), 2));
}

Routine CharacterBehavior::GoThroughIE(Vector3 startPos, Vector3 endPos, float time) {
  goThrough = true;
  if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->sortingOrder = -1;
  float progress = 0;
  const float rate = time > 0 ? 1.0f / time : 0;
  do {
    // A zero time ends the descent at once rather than dividing by it.
    progress = rate > 0 ? progress + Time::deltaTime * rate : 1;
    transform->SetPosition(Vector3::Lerp(startPos, endPos, std::clamp(progress, 0.0f, 1.0f)));
    co_await NextFrame{};
  } while (progress < 1);
  goThrough = false;
  Fall();
}

void CharacterBehavior::Fall() {
  LevelCamera* camera = LevelCamera::Current();
  LevelLoad* level = GameManager::_levelLoad.get();
  GameAudio* audio = GameAudio::Current();
  if (camera) camera->FollowsPlayer(false);
  if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->sortingOrder = 1;
  if (!camera || !level) return;
  // A camera at (point x + w / 2 - 3.8) shows the point 3.8 units right of the view's left edge.
  const float w = camera->CameraBounds().size().x;
  const Vector3 cam = camera->transform->position();
  if (_hiddenType == HiddenObject::TYPE::ENTER) {
    if (audio) audio->PlayBonusMusic();
    camera->JumpCamera(Vector3(level->fallPosition.x + w * 0.5f - 3.8f, cam.y, cam.z));
    transform->SetPosition(level->fallPosition);
    // A bonus area wider than a screen away from the way back scrolls with the player.
    camera->FollowsPlayer(std::fabs(level->spawnPosition.x - level->fallPosition.x) >= w);
  } else {
    if (audio) audio->PlayMainMusic();
    camera->JumpCamera(Vector3(level->spawnPosition.x + w * 0.5f - 3.8f, cam.y, cam.z));
    transform->SetPosition(Vector3(level->spawnPosition.x, level->spawnPosition.y + 5, level->spawnPosition.z));
    camera->FollowsPlayer(true);
  }
}

}  // namespace bb
