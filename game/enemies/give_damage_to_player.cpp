/*
 * Turns a player's touch into an outcome chosen from the player's state, and carries out the
 * enemy's knock-out. FixedUpdate measures the enemy's motion every physics step, so that
 * OnTriggerEnter2D has a velocity ready for the push. Die() is reached from a shielded touch here
 * or called from outside, for instance by a dashing snail.
 */
#include "game/enemies/give_damage_to_player.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/game_audio.h"
#include "game/core/zeb_animator.h"
#include "game/enemies/enemy_contact.h"
#include "game/enemies/knock_out.h"
#include "game/enemies/simple_walk.h"
#include "game/physics/fall_down.h"
#include "game/physics/tamber_controller.h"
#include "game/player/character_behavior.h"

namespace bb {

void GiveDamageToPlayer::Awake() {
  _animator = GetComponent<Animator>();
  _simpleWalk = GetComponent<SimpleWalk>();
}

void GiveDamageToPlayer::FixedUpdate() {
  const Vector2 here = transform->position();
  // Going right from x = 2.0 to 2.1 in a 0.02 s step gives (2.0 - 2.1) / 0.02 = -5. Added to the
  // player's speed, that is the player's motion as seen from the enemy.
  _velocity = (_lastPosition - here) / Time::fixedDeltaTime;
  _lastPosition = here;
  // A knocked-out body falls without end through an empty platform mask; below the level it has
  // left play for good, and stepping it on would only cost rays.
  if (_knockedOut && BelowTheLevel(transform)) gameObject->SetActive(false);
}

void GiveDamageToPlayer::OnTriggerEnter2D(Collider2D* other) {
  CharacterBehavior* player = PlayerOf(other);
  if (!player) return;
  // Tested before hidenState, so a shielded player knocks the enemy out even while changing form.
  if (player->hasShield) {
    Die();
    return;
  }
  if (player->hidenState) return;
  // Any form but NORMAL absorbs the touch: neither push nor damage follows.
  if (player->currentState != CharacterBehavior::STATE::NORMAL) {
    player->RevertToNormal();
    return;
  }
  KnockBackAndHurt(player, _velocity, DamageToGive, gameObject);
}

void GiveDamageToPlayer::Die() {
  _knockedOut = true;
  if (auto* controller = GetComponent<TamberController>()) KnockOut(gameObject, controller);
  if (_simpleWalk) _simpleWalk->SetEnabled(false);
  if (_animator && ZebAnimator::HasParameterOfType(_animator, "Die", AnimatorControllerParameterType::Bool))
    _animator->SetBool("Die", true);
  else
    gameObject->SetActive(false);
  if (auto* fall = GetComponent<FallDown>()) fall->_isFalled = true;
  if (GameAudio* audio = GameAudio::Current()) audio->PlayCharacterKill();
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<GiveDamageToPlayer>("GiveDamageToPlayer")
      .Field("DamageToGive", &GiveDamageToPlayer::DamageToGive);
}

}  // namespace bb
